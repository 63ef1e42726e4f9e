#include "Runs/Records.hpp"

#include <kobal/System/JsonFile.hpp>
#include <kobal/System/Log.hpp>
#include <kobal/System/Platform.hpp>

#include <filesystem>
#include <limits>
#include <optional>

const char* const Records::Keys[FigureCount] = {"bestWave", "longestSeconds", "mostDestroyed", "mostBosses"};

namespace
{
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
    std::size_t at = text.find_first_not_of(" \t\r\n", found + quoted.size());
    if (at == std::string::npos || text[at] != ':')
        return std::nullopt;
    at = text.find_first_not_of(" \t\r\n", at + 1);
    return at == std::string::npos ? std::nullopt : completeNumber(text, at);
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
    m_best = RunFigures();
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
    bool salvaged = false;
    m_document = Json::Value(Json::objectValue);
    for (int i = 0; i < FigureCount; ++i)
    {
        const std::optional<int> figure = completeFigure(text, Keys[i]);
        m_best.*Fields[i] = figure.value_or(0);
        m_document[Keys[i]] = m_best.*Fields[i];
        salvaged = salvaged || figure;
    }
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
    for (int i = 0; i < FigureCount; ++i)
    {
        const char* key = Keys[i];
        if (!m_document.isMember(key))
            continue;
        const Json::Value& value = m_document[key];
        if (isRecord(value))
        {
            m_best.*Fields[i] = value.asInt();
            continue;
        }
        // Replaced in the document too, so that it is reported once and the next write puts it right.
        kb::Log::stream << "Invalid value for '" << key << "' in " << where() << ", counting no record.";
        kb::Log::flush(kb::Log::Warning);
        m_document[key] = 0;
    }
}

Records::Beaten Records::beatenBy(const RunFigures& run) const
{
    Beaten beaten;
    if (run.seconds <= 0)
        return beaten; // started and left at once: nothing to keep
    for (int i = 0; i < FigureCount; ++i)
        beaten[static_cast<std::size_t>(i)] = run.*Fields[i] > m_best.*Fields[i];
    return beaten;
}

bool Records::submit(const RunFigures& run)
{
    const Beaten beaten = beatenBy(run);
    if (beaten.none())
        return true;
    for (int i = 0; i < FigureCount; ++i)
    {
        if (beaten[static_cast<std::size_t>(i)])
            m_best.*Fields[i] = run.*Fields[i];
        m_document[Keys[i]] = m_best.*Fields[i];
    }
    return save();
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
