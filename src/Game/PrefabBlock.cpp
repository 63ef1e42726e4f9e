/*
 * Reads typed values from one block of a prefab's JSON and checks them before they are used. The
 * readers share one contract: on success they write the result and return true, while for a
 * missing or invalid key they return false and leave the caller's value alone, so defaults
 * survive. A missing key is silent; a value of the wrong type goes through report(), which names
 * the source, block and key.
 */
#include <kobal/Game/PrefabBlock.hpp>

#include <kobal/System/Log.hpp>

#include <cmath>

namespace kb
{
PrefabBlock::PrefabBlock(const Json::Value& value, std::string source, std::string component)
    : m_value(value), m_source(std::move(source)), m_component(std::move(component))
{
}

bool PrefabBlock::has(const char* key) const
{
    return m_value.isObject() && m_value.isMember(key);
}

// The has() test comes first because JsonCpp raises an error when a value such as an array is
// indexed by a name.
const Json::Value& PrefabBlock::member(const char* key) const
{
    return has(key) ? m_value[key] : Json::Value::nullSingleton();
}

// True and false count as 1 and 0. The upper bound keeps the later conversion to float within
// range, and infinities and NaN are refused.
bool PrefabBlock::isNumber(const Json::Value& value)
{
    return value.isBool() ||
           (value.isNumeric() && std::isfinite(value.asDouble()) && std::abs(value.asDouble()) <= 3.4e38);
}

bool PrefabBlock::readNumber(const char* key, float& out) const
{
    if (!has(key))
        return false;
    const Json::Value& value = member(key);
    if (!isNumber(value))
    {
        report(key, "a number");
        return false;
    }
    out = value.asFloat();
    return true;
}

bool PrefabBlock::readString(const char* key, std::string& out) const
{
    if (!has(key))
        return false;
    const Json::Value& value = member(key);
    if (!value.isString())
    {
        report(key, "a string");
        return false;
    }
    out = value.asString();
    return true;
}

bool PrefabBlock::readBool(const char* key, bool& out) const
{
    if (!has(key))
        return false;
    const Json::Value& value = member(key);
    // Numbers are accepted too: 0 is false and 2 is true.
    if (!value.isBool() && !value.isNumeric())
    {
        report(key, "true or false");
        return false;
    }
    out = value.asBool();
    return true;
}

bool PrefabBlock::readNumbers(const char* key, std::size_t minCount, std::size_t maxCount,
                              std::vector<float>& out) const
{
    if (!has(key))
        return false;
    const Json::Value& value = member(key);
    // Elements are checked only while the count is right and none has failed, so a value that is
    // not an array is never indexed.
    bool valid = value.isArray() && value.size() >= minCount && value.size() <= maxCount;
    for (Json::ArrayIndex i = 0; valid && i < value.size(); ++i)
        valid = isNumber(value[i]);
    if (!valid)
    {
        // Equal limits read as "2", different ones as "2 to 3".
        const std::string count = minCount == maxCount
                                      ? std::to_string(minCount)
                                      : std::to_string(minCount) + " to " + std::to_string(maxCount);
        report(key, "an array of " + count + " numbers");
        return false;
    }
    // Cleared only once the whole array has passed, so a bad one does not wipe earlier numbers.
    out.clear();
    for (const Json::Value& element : value)
        out.push_back(element.asFloat());
    return true;
}

bool PrefabBlock::readColor(const char* key, sf::Color& out) const
{
    if (!has(key))
        return false;
    const Json::Value& color = member(key);
    // JsonCpp treats 12.0 as a whole number but not 12.5. The integer test comes before asInt(),
    // which throws on values it can't convert.
    bool valid = color.isArray() && (color.size() == 3 || color.size() == 4);
    for (Json::ArrayIndex i = 0; valid && i < color.size(); ++i)
        valid =
            color[i].isInt() && color[i].asInt() >= 0 && color[i].asInt() <= 255; // asInt never throws then
    if (!valid)
    {
        report(key, "[r, g, b] or [r, g, b, a] of whole numbers 0 to 255");
        return false;
    }
    const auto byte = [&](Json::ArrayIndex i) { return static_cast<sf::Uint8>(color[i].asUInt()); };
    // With three numbers the caller's alpha stays: a colour with alpha 128 given [255, 0, 0]
    // remains at 128.
    out = sf::Color(byte(0), byte(1), byte(2), color.size() == 4 ? byte(3) : out.a);
    return true;
}

// A missing key leaves the mode unchanged, but an unknown name sets ordinary alpha blending and
// returns true without a report.
bool PrefabBlock::readBlendMode(const char* key, sf::BlendMode& out) const
{
    std::string name;
    if (!readString(key, name))
        return false;
    if (name == "additive")
        out = sf::BlendAdd;
    else if (name == "multiply")
        out = sf::BlendMultiply;
    else if (name == "none")
        out = sf::BlendNone;
    else
        out = sf::BlendAlpha;
    return true;
}

// For the key "size" in the block "textrenderer" the message names 'textrenderer/size'.
void PrefabBlock::report(const std::string& key, const std::string& expected) const
{
    Log::stream << "In " << m_source << ":\n\nInvalid value for '" << m_component << "/" << key
                << "', expected " << expected << ".";
    Log::flush(Log::Error);
}
} // namespace kb
