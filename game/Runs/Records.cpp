#include "Runs/Records.hpp"

#include <kobal/System/JsonFile.hpp>
#include <kobal/System/Log.hpp>
#include <kobal/System/Platform.hpp>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <optional>
#include <utility>

const char* const Records::Keys[FigureCount] = {"bestWave", "longestSeconds", "mostDestroyed", "mostBosses"};

namespace
{
constexpr const char* Blanks = " \t\r\n";

/// The field of each Figure.
constexpr int RunFigures::*Fields[Records::FigureCount] = {&RunFigures::wave, &RunFigures::seconds,
                                                           &RunFigures::destroyed, &RunFigures::bosses};

// What may follow a complete number in the file: a number at the very end may have lost digits.
bool endsANumber(char c)
{
    return c == ',' || c == '}' || c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/';
}

// The digits at `at` as a record, when they are one whole, complete number no larger than an int.
std::optional<int> completeNumber(const std::string& text, std::size_t at)
{
    const std::size_t end = text.find_first_not_of("0123456789", at);
    if (end == std::string::npos || end == at || !endsANumber(text[end]) || end - at > 10 ||
        (text[at] == '0' && end - at > 1))
        return std::nullopt;
    const long long number = std::stoll(text.substr(at, end - at));
    if (number > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(number);
}

// The record under `key` in a text that is not JSON as a whole: only when the quoted key stands exactly once
// (inside a text its quotes are escaped, so it is not found there) and is followed by a colon and a complete
// number.
std::optional<int> completeFigure(const std::string& text, const char* key)
{
    const std::string quoted = std::string("\"") + key + "\"";
    const std::size_t found = text.find(quoted);
    // Of two, which would JSON have kept? Guess neither.
    if (found == std::string::npos || text.find(quoted, found + 1) != std::string::npos)
        return std::nullopt;
    std::size_t at = text.find_first_not_of(Blanks, found + quoted.size());
    if (at == std::string::npos || text[at] != ':')
        return std::nullopt;
    at = text.find_first_not_of(Blanks, at + 1);
    return at == std::string::npos ? std::nullopt : completeNumber(text, at);
}

/// Where a difficulty's object lies in a text that is not JSON as a whole: from its quoted name, when that
/// stands exactly once and opens an object, to its closing brace, or to the text's end or the next opening
/// brace (the keys of an object within it are not its records). Empty when there is none.
std::pair<std::size_t, std::size_t> objectSpan(const std::string& text, const std::string& quoted)
{
    const std::size_t found = text.find(quoted);
    // Of two, which would JSON have kept? Guess neither.
    if (found == std::string::npos || text.find(quoted, found + 1) != std::string::npos)
        return {0, 0};
    std::size_t at = text.find_first_not_of(Blanks, found + quoted.size());
    if (at == std::string::npos || text[at] != ':')
        return {0, 0};
    at = text.find_first_not_of(Blanks, at + 1);
    if (at == std::string::npos || text[at] != '{')
        return {0, 0};
    const std::size_t end = text.find_first_of("{}", at + 1);
    if (end == std::string::npos)
        return {found, text.size()};
    return {found, text[end] == '}' ? end + 1 : end};
}

/// The records that `text` still holds whole, by difficulty, and whether there were any. The figures at
/// the top level, of a game before the difficulties, count for Standard only in a text that names no
/// difficulty: where it does, which object a key belongs to is not guessed.
bool salvageFigures(const std::string& text, RunFigures (&best)[difficulty::Count])
{
    bool salvaged = false;
    bool beforeTheDifficulties = true;
    for (const Difficulty difficulty : difficulty::All)
    {
        const std::string quoted = std::string("\"") + difficulty::name(difficulty) + "\"";
        beforeTheDifficulties = beforeTheDifficulties && text.find(quoted) == std::string::npos;
        const auto [begin, end] = objectSpan(text, quoted);
        const std::string object = text.substr(begin, end - begin);
        for (int i = 0; i < Records::FigureCount; ++i)
        {
            const std::optional<int> figure = completeFigure(object, Records::Keys[i]);
            best[static_cast<int>(difficulty)].*Fields[i] = figure.value_or(0);
            salvaged = salvaged || figure;
        }
    }
    RunFigures& standard = best[static_cast<int>(Difficulty::Standard)];
    for (int i = 0; i < Records::FigureCount && beforeTheDifficulties; ++i)
    {
        const std::optional<int> figure = completeFigure(text, Records::Keys[i]);
        standard.*Fields[i] = figure.value_or(0);
        salvaged = salvaged || figure;
    }
    return salvaged;
}

/// A record the game can hold: a whole number from 0 to the largest int (12.0 is one, 12.5 is not).
bool isRecord(const Json::Value& value)
{
    return value.isInt() && value.asInt() >= 0;
}
} // namespace

std::string Records::fileBeside(const std::string& settingsFile)
{
    const std::filesystem::path folder = std::filesystem::u8path(settingsFile).parent_path();
    return (folder / "records.cfg").u8string();
}

void Records::load(const std::string& fileName)
{
    m_fileName = fileName;
    m_document = Json::Value(Json::objectValue);
    for (RunFigures& best : m_best)
        best = RunFigures();
    m_writeFailed = false;
    kb::platform::removeStaleTemporaries(fileName);
    // No runs yet, a file that cannot be opened, or an empty one: no records, and the next one replaces it.
    std::string text;
    const kb::jsonfile::Reading reading = kb::jsonfile::read(fileName, m_document, &text);
    if (reading == kb::jsonfile::Reading::Missing || reading == kb::jsonfile::Reading::Empty)
        return;
    if (reading == kb::jsonfile::Reading::Unreadable)
    {
        startOverFrom("Parse error in ", kb::Log::Error, text);
        return;
    }
    if (!m_document.isObject())
    {
        startOverFrom("Invalid top level in ", kb::Log::Warning, "");
        return;
    }
    kb::jsonfile::dropUnsavable(m_document, where());
    kb::jsonfile::tidyComments(m_document);
    readFigures();
}

void Records::startOverFrom(const char* trouble, unsigned level, const std::string& text)
{
    const bool salvaged = salvageFigures(text, m_best);
    m_document = Json::Value(Json::objectValue);
    for (const Difficulty difficulty : difficulty::All)
        putFigures(difficulty);
    const std::string copy = kb::jsonfile::keepAside(m_fileName);
    kb::Log::stream << trouble << where() << ". ";
    if (copy.empty())
        kb::Log::stream << "No copy of it could be made, so it is left as it is until a record is beaten";
    else
        kb::Log::stream << "It is kept as '" << copy << "'";
    kb::Log::stream << (salvaged ? "; starting with the records still read from it."
                                 : "; starting without records.");
    kb::Log::flush(level);
    // Put right at once, so that the next start does not keep it aside again.
    if (!copy.empty())
        save();
}

void Records::readFigures()
{
    for (const Difficulty difficulty : difficulty::All)
    {
        const char* name = difficulty::name(difficulty);
        if (!m_document.isMember(name))
            continue;
        Json::Value& object = m_document[name];
        if (object.isObject())
        {
            readFiguresOf(object, name, bestOf(difficulty));
            continue;
        }
        kb::Log::stream << "Invalid value for '" << name << "' in " << where() << ", counting no records.";
        kb::Log::flush(kb::Log::Warning);
        object = Json::Value(Json::objectValue);
    }
    // Left by a game before the difficulties, whose runs were all Standard's.
    readFiguresOf(m_document, "", bestOf(Difficulty::Standard));
}

void Records::readFiguresOf(Json::Value& object, const std::string& of, RunFigures& best)
{
    for (int i = 0; i < FigureCount; ++i)
    {
        const char* key = Keys[i];
        if (!object.isMember(key))
            continue;
        const Json::Value& value = object[key];
        if (isRecord(value))
        {
            best.*Fields[i] = std::max(best.*Fields[i], value.asInt());
            continue;
        }
        // Replaced in the document too, so that it is reported once and the next write puts it right.
        kb::Log::stream << "Invalid value for '" << key << "'" << (of.empty() ? "" : " of '" + of + "'")
                        << " in " << where() << ", counting no record.";
        kb::Log::flush(kb::Log::Warning);
        object[key] = 0;
    }
}

Records::Beaten Records::beatenBy(const RunFigures& run, Difficulty difficulty) const
{
    Beaten beaten;
    if (run.seconds <= 0)
        return beaten; // started and left at once: nothing to keep
    const RunFigures& record = best(difficulty);
    for (int i = 0; i < FigureCount; ++i)
        beaten[static_cast<std::size_t>(i)] = run.*Fields[i] > record.*Fields[i];
    return beaten;
}

bool Records::submit(const RunFigures& run, Difficulty difficulty)
{
    const Beaten beaten = beatenBy(run, difficulty);
    if (beaten.none())
        return true;
    RunFigures& record = bestOf(difficulty);
    for (int i = 0; i < FigureCount; ++i)
        if (beaten[static_cast<std::size_t>(i)])
            record.*Fields[i] = run.*Fields[i];
    putFigures(difficulty);
    return save();
}

void Records::putFigures(Difficulty difficulty)
{
    Json::Value& object = m_document[difficulty::name(difficulty)];
    if (!object.isObject())
        object = Json::Value(Json::objectValue);
    const RunFigures& record = best(difficulty);
    for (int i = 0; i < FigureCount; ++i)
        object[Keys[i]] = record.*Fields[i];
    if (difficulty == Difficulty::Standard)
    {
        // Standard's object holds the better of each top-level figure already: they move into it.
        for (const char* key : Keys)
            m_document.removeMember(key);
        return;
    }
    for (const char* key : Keys)
        if (m_document.isMember(key))
        {
            putFigures(Difficulty::Standard);
            return;
        }
}

bool Records::save()
{
    const kb::platform::Replacement saved =
        kb::platform::replaceFile(m_fileName, kb::jsonfile::styledText(m_document));
    if (saved)
    {
        m_writeFailed = false;
        return true;
    }
    // Once until a write succeeds again: a folder that stays read-only must not stop every game's end.
    if (!m_writeFailed)
    {
        kb::Log::stream << kb::jsonfile::saveProblem(saved.outcome == kb::platform::Replacement::DiskFull,
                                                     where())
                        << " The records are kept while the game runs.";
        kb::Log::flush(kb::Log::Error);
    }
    m_writeFailed = true;
    return false;
}

std::string Records::where() const
{
    return "records file '" + m_fileName + "'";
}
