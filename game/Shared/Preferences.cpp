/*
 * Keeps the game's choices as keys of the shared settings document, with no copy of its own; the
 * only other state is whether a seen hint awaits saving. load() repairs each key, yet the getters
 * check types again and fall back to the same defaults, so they still answer if the document
 * changes later. The setters touch only the document; saveSeenHints() is what writes the file.
 */
#include "Shared/Preferences.hpp"

#include <kobal/System/Log.hpp>
#include <kobal/System/Settings.hpp>

#include <json/value.h>

#include <utility>

namespace
{
const char* const HintsKey = "hints";
const char* const HintsSeenKey = "hintsSeen";
const char* const RunLineKey = "runLine";
const char* const DifficultyKey = "difficulty";

/// A hint was marked seen and the file does not know it yet.
bool unsavedHints = false;

Json::Value& root()
{
    Json::Value& document = kb::Settings::root;
    // Keys can be looked up only in an object or null, so an array or a bare string at the top is
    // replaced by an empty object.
    if (!document.isObject())
        document = Json::Value(Json::objectValue);
    return document;
}

void reportInvalid(const char* key)
{
    kb::Log::stream << "Invalid value for '" << key << "' in settings file '" << kb::Settings::fileName
                    << "', using the default.";
    kb::Log::flush(kb::Log::Warning);
}

void repairBool(const char* key, bool fallback)
{
    // Looking up a missing key adds it as null, so null below counts as missing and gets the
    // default without a report.
    Json::Value& value = root()[key];
    if (value.isBool())
        return;
    if (!value.isNull())
        reportInvalid(key);
    value = fallback;
}

bool isHintList(const Json::Value& value)
{
    if (!value.isArray())
        return false;
    // One entry that is not a string spoils the whole list: ["a", 3] is replaced by an empty one.
    for (const Json::Value& name : value)
        if (!name.isString())
            return false;
    return true;
}

void repairHintsSeen()
{
    Json::Value& seen = root()[HintsSeenKey];
    if (isHintList(seen))
        return;
    if (!seen.isNull())
        reportInvalid(HintsSeenKey);
    seen = Json::Value(Json::arrayValue);
}

void repairDifficulty()
{
    Json::Value& value = root()[DifficultyKey];
    if (value.isString() && difficulty::named(value.asString()))
        return;
    if (!value.isNull())
        reportInvalid(DifficultyKey);
    value = difficulty::name(Difficulty::Standard);
}
} // namespace

namespace preferences
{
void load()
{
    repairBool(HintsKey, true);
    repairHintsSeen();
    repairBool(RunLineKey, true);
    repairDifficulty();
}

bool hintsOn()
{
    const Json::Value& value = root()[HintsKey];
    return !value.isBool() || value.asBool();
}

void setHintsOn(bool on)
{
    // Only a change from off to on forgets the seen hints, so the old value must be read before it
    // is overwritten below.
    if (on && !hintsOn())
        root()[HintsSeenKey] = Json::Value(Json::arrayValue);
    root()[HintsKey] = on;
}

bool hintSeen(const std::string& name)
{
    const Json::Value& seen = root()[HintsSeenKey];
    if (!seen.isArray())
        return false;
    for (const Json::Value& entry : seen)
        if (entry.isString() && entry.asString() == name)
            return true;
    return false;
}

void markHintSeen(const std::string& name)
{
    if (hintSeen(name))
        return;
    Json::Value& seen = root()[HintsSeenKey];
    if (!seen.isArray())
        seen = Json::Value(Json::arrayValue);
    seen.append(name);
    unsavedHints = true;
}

void saveSeenHints()
{
    // The exchange clears the mark as it reads it, so a second call with no new hint leaves the
    // disk alone.
    if (std::exchange(unsavedHints, false))
        kb::Settings::save();
}

bool runLineShown()
{
    const Json::Value& value = root()[RunLineKey];
    return !value.isBool() || value.asBool();
}

void setRunLineShown(bool shown)
{
    root()[RunLineKey] = shown;
}

Difficulty difficulty()
{
    const Json::Value& value = root()[DifficultyKey];
    const std::optional<Difficulty> named =
        value.isString() ? difficulty::named(value.asString()) : std::nullopt;
    return named.value_or(Difficulty::Standard);
}

void setDifficulty(Difficulty difficulty)
{
    root()[DifficultyKey] = difficulty::name(difficulty);
}
} // namespace preferences
