#pragma once

#include <SFML/Graphics/BlendMode.hpp>
#include <SFML/Graphics/Color.hpp>

#include <json/value.h>

#include <string>
#include <vector>

namespace kb
{
/// One component block of a prefab file, with reads that check the JSON type first. A key that is
/// missing reads as "not given"; a key of the wrong type is reported once (file, component and key) and
/// also reads as "not given", so a broken file never stops the game.
class PrefabBlock
{
public:
    /// `value` must outlive the block.
    PrefabBlock(const Json::Value& value, std::string source, std::string component);

    const Json::Value& value() const { return m_value; }
    const std::string& source() const { return m_source; }
    bool has(const char* key) const;

    /// A finite number (booleans count as 0 and 1).
    bool readNumber(const char* key, float& out) const;
    bool readString(const char* key, std::string& out) const;
    bool readBool(const char* key, bool& out) const;
    /// An array of `minCount` to `maxCount` finite numbers.
    bool readNumbers(const char* key, std::size_t minCount, std::size_t maxCount,
                     std::vector<float>& out) const;

    /// [r, g, b] or [r, g, b, a] of whole numbers 0 to 255; three values keep the alpha of `out`.
    bool readColor(const char* key, sf::Color& out) const;
    /// "alpha", "additive", "multiply" or "none" (exactly); any other name gives alpha blending.
    bool readBlendMode(const char* key, sf::BlendMode& out) const;

    /// Reports a wrong value of `key` at level Error.
    void report(const std::string& key, const std::string& expected) const;

    static bool isNumber(const Json::Value& value);

private:
    const Json::Value& member(const char* key) const;

    const Json::Value& m_value;
    std::string m_source;
    std::string m_component;
};
} // namespace kb
