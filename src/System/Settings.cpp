/*
 * Keeps the game's settings in one JSON document, root, which load() fills from the file and
 * repairs member by member, or replaces with defaults. The getters check types again and fall back
 * to the same defaults, so they also answer while root is still null. The setters change root in
 * memory; apart from setScreenMode(), they leave writing the file to a later save().
 */
#include <kobal/System/Settings.hpp>

#include <kobal/System/JsonFile.hpp>
#include <kobal/System/Log.hpp>
#include <kobal/System/Platform.hpp>
#include <kobal/System/Window.hpp>

#include <algorithm>
#include <cmath>

namespace kb
{
namespace
{
// Volumes and shake are percents from 0 to 100. Both the repairs and the getters use these
// constants, so a filled-in member and a missing one read the same.
constexpr double DefaultSoundVolume = 90.0;
constexpr double DefaultMusicVolume = 50.0;
constexpr bool DefaultVsync = true;
constexpr int DefaultScreenShake = 100;
constexpr bool DefaultReduceFlashes = false;
constexpr bool DefaultScreenEffects = true;

// Stores width first, then height, the order videoMode() reads back; the colour depth is not kept.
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
    // The shared null value lets lookups be nested: without a "volume" object, asking it for
    // "music" gives null again, which the getters turn into a default.
    return object.isObject() ? object[key] : Json::Value::nullSingleton();
}

// The size is checked before the elements are touched. [1280, 720] passes; [0, 720], [1280] and
// [-1280, 720] do not.
bool isResolution(const Json::Value& value)
{
    return value.isArray() && value.size() == 2 && value[0].isUInt() && value[1].isUInt() &&
           value[0].asUInt() > 0 && value[1].asUInt() > 0;
}

// A NaN would pass through std::clamp unchanged and has no meaningful rounding, so numbers are
// tested here before either is applied.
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

// Keeps a valid member, replaces a wrong one (reported) and fills a missing one with the default.
template <typename IsValid>
void repair(Json::Value& object, const char* member, const char* keyPath, IsValid isValid,
            const Json::Value& fallback)
{
    // The object must really be a JSON object here, since isMember() and the lookups by key do not
    // work on other types. A missing member is filled silently, as it is no mistake in the file.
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
    // This lookup inserts a null when the member is missing, so a missing member and an explicit
    // null are both replaced without a report. The reference points into root: repairs made
    // through it change the document itself.
    Json::Value& value = Settings::root[member];
    if (!value.isObject())
    {
        if (!value.isNull())
            reportInvalid(member);
        value = Json::Value(Json::objectValue);
    }
    return value;
}

// The fallback modes are worked out before repair() looks at the member, so the desktop is asked
// even when the file's values are good.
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
    // A number outside the range is pulled in without a report: 130 becomes 100. This must follow
    // repair(), which guarantees that there is a number to convert.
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
    // Clamping comes first so that lround gets a number that fits: 49.6 gives 50 and 250 gives
    // 100.
    return static_cast<int>(std::lround(std::clamp(percent, 0.0, 100.0)));
}

void repairComfort()
{
    repair(Settings::root, "screenShake", "screenShake", isFiniteNumber, Json::Value(DefaultScreenShake));
    Settings::root["screenShake"] = shakePercent(Settings::root["screenShake"].asDouble());
    repair(Settings::root, "reduceFlashes", "reduceFlashes", isBool, Json::Value(DefaultReduceFlashes));
}

Json::Value defaultDocument()
{
    Json::Value document(Json::objectValue);
    document["fullscreen"] = 0;
    document["resolution"]["window"] = resolutionValue(Window::selectVideoMode(false));
    document["resolution"]["full"] = resolutionValue(Window::selectVideoMode(true));
    document["volume"]["sound"] = DefaultSoundVolume;
    document["volume"]["music"] = DefaultMusicVolume;
    document["vsync"] = DefaultVsync;
    document["screenEffects"] = DefaultScreenEffects;
    document["screenShake"] = DefaultScreenShake;
    document["reduceFlashes"] = DefaultReduceFlashes;
    return document;
}
} // namespace

Json::Value Settings::root;
std::string Settings::fileName = "settings.cfg";

// A readable file is repaired in memory only, and the repairs reach the disk with the next save().
// A missing or empty file, or an unreadable one that has been copied aside, is replaced at once by
// the defaults.
void Settings::load()
{
    platform::removeStaleTemporaries(fileName);
    root = Json::Value();
    const std::string where = "settings file '" + fileName + "'";
    switch (jsonfile::read(fileName, root))
    {
    case jsonfile::Reading::Read:
        validate();
        return;
    case jsonfile::Reading::Missing:
        break;
    case jsonfile::Reading::Empty:
        Log::stream << "The " << where << " is empty; using the defaults.";
        Log::flush(Log::Warning);
        break;
    case jsonfile::Reading::Unreadable:
        // Kept before the defaults replace it: a slip of the keyboard must not cost every setting.
        if (const std::string copy = jsonfile::keepAside(fileName); !copy.empty())
        {
            Log::stream << "Parse error in " << where << ". It is kept as '" << copy
                        << "'; using the defaults.";
            Log::flush(Log::Error);
            break;
        }
        Log::stream << "Parse error in " << where
                    << ". No copy of it could be made, so it is left as it is; using the defaults.";
        Log::flush(Log::Error);
        root = defaultDocument();
        // Returns before resetToDefaults(), whose save() would overwrite the unreadable text while
        // no copy of it exists.
        return;
    }
    resetToDefaults();
}

void Settings::validate()
{
    // The repairs below need an object at the top, so a file holding, say, a list or a number
    // starts over as an empty object and gets every default.
    if (!root.isObject())
    {
        if (!root.isNull())
            reportInvalid("(top level)");
        root = Json::Value(Json::objectValue);
    }
    jsonfile::dropUnsavable(root, "settings file '" + fileName + "'");
    jsonfile::tidyComments(root);
    repair(
        root, "fullscreen", "fullscreen", [](const Json::Value& value) { return value.isUInt(); },
        Json::Value(0));
    repairResolutions();
    repairVolumes();
    repair(root, "vsync", "vsync", isBool, Json::Value(DefaultVsync));
    repair(root, "screenEffects", "screenEffects", isBool, Json::Value(DefaultScreenEffects));
    repairComfort();
}

void Settings::resetToDefaults()
{
    root = defaultDocument();
    save();
}

bool Settings::save()
{
    // A failure is logged and reported to the caller, but root keeps its values, so saving can be
    // tried again.
    const platform::Replacement saved = platform::replaceFile(fileName, jsonfile::styledText(root));
    if (saved)
        return true;
    Log::stream << jsonfile::saveProblem(saved.outcome == platform::Replacement::DiskFull,
                                         "settings file '" + fileName + "'");
    Log::flush(Log::Error);
    return false;
}

void Settings::setScreenMode(unsigned mode)
{
    // Modes 0 to 2 are kept and anything higher becomes 0. The change is saved at once, along with
    // any other unsaved changes in root.
    root["fullscreen"] = mode <= 2 ? mode : 0u;
    save();
}

void Settings::setResolution(bool full, unsigned width, unsigned height)
{
    // The size is stored unchecked; a zero width or height is caught by videoMode(), which then
    // chooses a mode itself.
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

void Settings::setScreenEffects(bool on)
{
    root["screenEffects"] = on;
}

// Mode 0 uses the stored "window" size and mode 1 the stored "full" size. Mode 2 ignores both and
// takes the mode selected from the desktop, and higher numbers give an empty 0 x 0 mode.
sf::VideoMode Settings::videoMode(unsigned mode)
{
    if (mode == 2)
        return Window::selectVideoMode(true);
    if (mode > 2)
        return sf::VideoMode(0, 0, 0);
    const Json::Value& pair = member(member(root, "resolution"), mode == 1 ? "full" : "window");
    // The same fallback as in repairResolutions(), so a bad pair gives the same size whether or
    // not the document was repaired first.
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
    // Not clamped here: the range comes from validate() and setMusicVolume().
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
    // Clamped on reading too, unlike the volumes, so a number put straight into root still gives 0
    // to 100.
    return isFiniteNumber(percent) ? std::clamp(percent.asFloat(), 0.f, 100.f)
                                   : static_cast<float>(DefaultScreenShake);
}

bool Settings::reduceFlashes()
{
    const Json::Value& reduce = member(root, "reduceFlashes");
    return reduce.isBool() ? reduce.asBool() : DefaultReduceFlashes;
}

bool Settings::screenEffects()
{
    const Json::Value& effects = member(root, "screenEffects");
    return effects.isBool() ? effects.asBool() : DefaultScreenEffects;
}
} // namespace kb
