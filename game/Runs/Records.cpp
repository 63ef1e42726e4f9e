#include "Runs/Records.hpp"

#include <kobal/System/JsonFile.hpp>
#include <kobal/System/Log.hpp>
#include <kobal/System/Platform.hpp>

#include <filesystem>

const char* const Records::Keys[FigureCount] = {"bestWave", "longestSeconds", "mostDestroyed", "mostBosses"};

namespace
{
/// The field of each Figure.
constexpr int RunFigures::*Fields[Records::FigureCount] = {&RunFigures::wave, &RunFigures::seconds,
                                                           &RunFigures::destroyed, &RunFigures::bosses};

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
    const kb::jsonfile::Reading reading = kb::jsonfile::read(fileName, m_document);
    if (reading == kb::jsonfile::Reading::Missing || reading == kb::jsonfile::Reading::Empty)
        return;
    if (reading == kb::jsonfile::Reading::Unreadable)
    {
        startOverFrom("Parse error in ", kb::Log::Error);
        return;
    }
    if (!m_document.isObject())
    {
        startOverFrom("Invalid top level in ", kb::Log::Warning);
        return;
    }
    kb::jsonfile::dropUnsavable(m_document, where());
    kb::jsonfile::tidyComments(m_document);
    readFigures();
}

void Records::startOverFrom(const char* trouble, unsigned level)
{
    m_document = Json::Value(Json::objectValue);
    // The next record replaces the file: the player's own stays as the copy.
    const std::string copy = kb::jsonfile::keepAside(m_fileName);
    kb::Log::stream << trouble << where() << ". ";
    if (copy.empty())
        kb::Log::stream << "No copy of it could be made";
    else
        kb::Log::stream << "It is kept as '" << copy << "'";
    kb::Log::stream << "; starting without records.";
    kb::Log::flush(level);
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
