#include <kobal/System/Settings.hpp>

#include <kobal/System/Log.hpp>
#include <kobal/System/Platform.hpp>
#include <kobal/System/Window.hpp>

#include <json/reader.h>
#include <json/writer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace kb
{
namespace
{
constexpr double DefaultSoundVolume = 90.0;
constexpr double DefaultMusicVolume = 50.0;
constexpr bool DefaultVsync = true;
constexpr int DefaultScreenShake = 100;
constexpr bool DefaultReduceFlashes = false;

Json::Value resolutionValue(const sf::VideoMode& mode)
{
    Json::Value pair(Json::arrayValue);
    pair.append(mode.width);
    pair.append(mode.height);
    return pair;
}

// Reads a member without JsonCpp's exception for lookups in non-objects.
const Json::Value& member(const Json::Value& object, const char* key)
{
    return object.isObject() ? object[key] : Json::Value::nullSingleton();
}

bool isResolution(const Json::Value& value)
{
    return value.isArray() && value.size() == 2 && value[0].isUInt() && value[1].isUInt() &&
           value[0].asUInt() > 0 && value[1].asUInt() > 0;
}

bool isFiniteNumber(const Json::Value& value)
{
    return value.isNumeric() && std::isfinite(value.asDouble());
}

bool isBool(const Json::Value& value)
{
    return value.isBool();
}

void reportInvalid(const char* key)
{
    Log::stream << "Invalid value for '" << key << "' in settings file '" << Settings::fileName
                << "', using the default.";
    Log::flush(Log::Warning);
}

// The length of the UTF-8 sequence that starts with `lead`; 0 for a byte that starts none.
std::size_t sequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    return lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
}

// Strict UTF-8: no stray or missing continuation byte, no overlong form, no surrogate, nothing past
// U+10FFFF. JsonCpp's writer reads anything else as other characters than the file held.
bool isUtf8(const std::string& text)
{
    static const unsigned smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    for (std::size_t i = 0; i < text.size();)
    {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = sequenceLength(lead);
        if (length == 0 || text.size() - i < length)
            return false;
        unsigned codePoint = length == 1 ? lead : lead & (0x7Fu >> length);
        for (std::size_t k = 1; k < length; ++k)
        {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            codePoint = (codePoint << 6) | (next & 0x3Fu);
        }
        if (codePoint < smallest[length] || codePoint > 0x10FFFF ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

// A key as a report shows it: a NUL as \u0000, and in a key that is not UTF-8 every byte past ASCII as \xNN.
std::string shownKey(const std::string& key)
{
    const bool utf8 = isUtf8(key);
    std::string shown;
    for (const char c : key)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0)
            shown += "\\u0000";
        else if (byte >= 0x80 && !utf8)
        {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            shown += escaped;
        }
        else
            shown += c;
    }
    return shown;
}

void reportLeftOut(const std::string& keyPath, const char* what)
{
    Log::stream << "Invalid key '" << shownKey(keyPath) << "' in settings file '" << Settings::fileName
                << "': " << what << " is left out.";
    Log::flush(Log::Error);
}

// Why a member cannot be saved as it is, or null.
const char* unsavable(const std::string& name, const Json::Value& member)
{
    if (name.find('\0') != std::string::npos)
        return "a name with a NUL character";
    if (!isUtf8(name) || (member.isString() && !isUtf8(member.asString())))
        return "a name or text that is not UTF-8";
    return nullptr;
}

void dropUnsavable(Json::Value& value, const std::string& path);

void dropUnsavableMembers(Json::Value& object, const std::string& path)
{
    for (const std::string& name : object.getMemberNames())
    {
        Json::Value& member = object[name];
        if (const char* what = unsavable(name, member))
        {
            reportLeftOut(path + name, what);
            // The String overload of removeMember cuts the name at a NUL too: it would remove "fullscreen".
            object.removeMember(name.data(), name.data() + name.size(), nullptr);
        }
        else
            dropUnsavable(member, path + name + "/");
    }
}

void dropUnsavableElements(Json::Value& array, const std::string& path)
{
    // From the back, so that removing an element moves none that is still to be visited.
    for (Json::ArrayIndex i = array.size(); i-- > 0;)
    {
        const std::string keyPath = path + std::to_string(i);
        if (!array[i].isString() || isUtf8(array[i].asString()))
        {
            dropUnsavable(array[i], keyPath + "/");
            continue;
        }
        reportLeftOut(keyPath, "a text that is not UTF-8");
        Json::Value removed;
        array.removeIndex(i, &removed);
    }
}

// JsonCpp's writers cut a member name at its first NUL and write what is not UTF-8 as other characters:
// saved, "fullscreen\u0000" would come back as a second "fullscreen", and a website with a stray byte as
// another website. Such names and texts are left out, at any depth, each reported.
void dropUnsavable(Json::Value& value, const std::string& path)
{
    if (value.isObject())
        dropUnsavableMembers(value, path);
    else if (value.isArray())
        dropUnsavableElements(value, path);
}

// StyledWriter puts the next line right after a comment that ends in a space, taking the space for
// indentation: "// note " would swallow the member after it into the comment. Trailing spaces and tabs are
// cut from every comment, at any depth.
void tidyComments(Json::Value& value)
{
    for (const Json::CommentPlacement placement :
         {Json::commentBefore, Json::commentAfterOnSameLine, Json::commentAfter})
    {
        if (!value.hasComment(placement))
            continue;
        std::string comment = value.getComment(placement);
        const std::size_t end = comment.find_last_not_of(" \t");
        if (end != std::string::npos && end + 1 < comment.size())
            value.setComment(comment.substr(0, end + 1), placement);
    }
    if (value.isObject() || value.isArray())
    {
        for (Json::Value& member : value)
            tidyComments(member);
    }
}

// Keeps a valid member, replaces a wrong one (reported) and fills a missing one with the default.
template <typename IsValid>
void repair(Json::Value& object, const char* member, const char* keyPath, IsValid isValid,
            const Json::Value& fallback)
{
    if (!object.isMember(member))
    {
        object[member] = fallback;
        return;
    }
    if (!isValid(object[member]))
    {
        reportInvalid(keyPath);
        object[member] = fallback;
    }
}

// An object-valued member that is missing or of another type starts over as an empty object.
Json::Value& objectMember(const char* member)
{
    Json::Value& value = Settings::root[member];
    if (!value.isObject())
    {
        if (!value.isNull())
            reportInvalid(member);
        value = Json::Value(Json::objectValue);
    }
    return value;
}

void repairResolutions()
{
    Json::Value& resolution = objectMember("resolution");
    repair(resolution, "window", "resolution/window", isResolution,
           resolutionValue(Window::selectVideoMode(false)));
    repair(resolution, "full", "resolution/full", isResolution,
           resolutionValue(Window::selectVideoMode(true)));
}

void repairVolume(Json::Value& volume, const char* member, const char* keyPath, double fallback)
{
    repair(volume, member, keyPath, isFiniteNumber, Json::Value(fallback));
    volume[member] = std::clamp(volume[member].asDouble(), 0.0, 100.0);
}

void repairVolumes()
{
    Json::Value& volume = objectMember("volume");
    repairVolume(volume, "music", "volume/music", DefaultMusicVolume);
    repairVolume(volume, "sound", "volume/sound", DefaultSoundVolume);
}

// A whole percent, like the bar on the settings screen, so that the file shows what the screen does.
int shakePercent(double percent)
{
    return static_cast<int>(std::lround(std::clamp(percent, 0.0, 100.0)));
}

void repairComfort()
{
    repair(Settings::root, "screenShake", "screenShake", isFiniteNumber, Json::Value(DefaultScreenShake));
    Settings::root["screenShake"] = shakePercent(Settings::root["screenShake"].asDouble());
    repair(Settings::root, "reduceFlashes", "reduceFlashes", isBool, Json::Value(DefaultReduceFlashes));
}

// JsonCpp reports most syntax errors by returning false but throws past its nesting limit.
bool parseDocument(std::istream& input, Json::Value& document)
{
    Json::CharReaderBuilder builder;
    builder["collectComments"] = true;
    std::string errors;
    try
    {
        return Json::parseFromStream(builder, input, &document, &errors);
    }
    catch (const Json::Exception&)
    {
        return false;
    }
}

std::string styledText()
{
    Json::StyledWriter writer;
    return writer.write(Settings::root);
}

} // namespace

Json::Value Settings::root;
std::string Settings::fileName = "settings.cfg";

void Settings::load()
{
    root = Json::Value();
    bool parsed = false;
    {
        // Through a path, so that a name outside the ANSI code page opens on Windows too.
        std::ifstream file(std::filesystem::u8path(fileName));
        if (!file)
        {
            resetToDefaults();
            return;
        }
        parsed = parseDocument(file, root);
    } // closed before the repaired file is written: Windows cannot replace a file that is open
    if (!parsed)
    {
        Log::stream << "Parse error in settings file, resetting to defaults.";
        Log::flush(Log::Error);
        resetToDefaults();
        return;
    }
    validate();
}

void Settings::validate()
{
    if (!root.isObject())
    {
        if (!root.isNull())
            reportInvalid("(top level)");
        root = Json::Value(Json::objectValue);
    }
    dropUnsavable(root, "");
    tidyComments(root);
    repair(
        root, "fullscreen", "fullscreen", [](const Json::Value& value) { return value.isUInt(); },
        Json::Value(0));
    repairResolutions();
    repairVolumes();
    repair(root, "vsync", "vsync", isBool, Json::Value(DefaultVsync));
    repairComfort();
}

void Settings::resetToDefaults()
{
    root = Json::Value(Json::objectValue);
    root["fullscreen"] = 0;
    root["resolution"]["window"] = resolutionValue(Window::selectVideoMode(false));
    root["resolution"]["full"] = resolutionValue(Window::selectVideoMode(true));
    root["volume"]["sound"] = DefaultSoundVolume;
    root["volume"]["music"] = DefaultMusicVolume;
    root["vsync"] = DefaultVsync;
    root["screenShake"] = DefaultScreenShake;
    root["reduceFlashes"] = DefaultReduceFlashes;
    save();
}

bool Settings::save()
{
    if (platform::replaceFile(fileName, styledText()))
        return true;
    Log::stream << "Unable to open settings file '" << fileName << "' for writing!";
    Log::flush(Log::Error);
    return false;
}

void Settings::setScreenMode(unsigned mode)
{
    root["fullscreen"] = mode <= 2 ? mode : 0u;
    save();
}

void Settings::setResolution(bool full, unsigned width, unsigned height)
{
    root["resolution"][full ? "full" : "window"] = resolutionValue(sf::VideoMode(width, height));
}

void Settings::setSoundVolume(float volume)
{
    root["volume"]["sound"] = static_cast<double>(std::clamp(volume, 0.f, 100.f));
}

void Settings::setMusicVolume(float volume)
{
    root["volume"]["music"] = static_cast<double>(std::clamp(volume, 0.f, 100.f));
}

void Settings::setVsync(bool on)
{
    root["vsync"] = on;
}

void Settings::setScreenShake(float percent)
{
    root["screenShake"] = shakePercent(static_cast<double>(percent));
}

void Settings::setReduceFlashes(bool on)
{
    root["reduceFlashes"] = on;
}

sf::VideoMode Settings::videoMode(unsigned mode)
{
    if (mode == 2)
        return Window::selectVideoMode(true);
    if (mode > 2)
        return sf::VideoMode(0, 0, 0);
    const Json::Value& pair = member(member(root, "resolution"), mode == 1 ? "full" : "window");
    if (!isResolution(pair))
        return Window::selectVideoMode(mode == 1);
    return sf::VideoMode(pair[0].asUInt(), pair[1].asUInt(), 32);
}

unsigned Settings::screenMode()
{
    const Json::Value& mode = member(root, "fullscreen");
    return mode.isUInt() ? mode.asUInt() : 0u;
}

float Settings::musicVolume()
{
    const Json::Value& volume = member(member(root, "volume"), "music");
    return isFiniteNumber(volume) ? volume.asFloat() : static_cast<float>(DefaultMusicVolume);
}

float Settings::soundVolume()
{
    const Json::Value& volume = member(member(root, "volume"), "sound");
    return isFiniteNumber(volume) ? volume.asFloat() : static_cast<float>(DefaultSoundVolume);
}

bool Settings::vsync()
{
    const Json::Value& vsync = member(root, "vsync");
    return vsync.isBool() ? vsync.asBool() : DefaultVsync;
}

float Settings::screenShake()
{
    const Json::Value& percent = member(root, "screenShake");
    return isFiniteNumber(percent) ? std::clamp(percent.asFloat(), 0.f, 100.f)
                                   : static_cast<float>(DefaultScreenShake);
}

bool Settings::reduceFlashes()
{
    const Json::Value& reduce = member(root, "reduceFlashes");
    return reduce.isBool() ? reduce.asBool() : DefaultReduceFlashes;
}
} // namespace kb
