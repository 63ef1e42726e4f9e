#include "Replay/ReplayShelf.hpp"

#include "Replay/ReplayFile.hpp"

#include <kobal/System/Log.hpp>
#include <kobal/System/Platform.hpp>

#include <filesystem>
#include <tuple>

namespace fs = std::filesystem;

namespace
{
auto ranking(const ReplaySummary& run)
{
    return std::make_tuple(run.wave, run.secondsSurvived, run.enemiesDestroyed);
}
} // namespace

std::string ReplayShelf::folderBeside(const std::string& settingsFile)
{
    return (fs::u8path(settingsFile).parent_path() / "replays").u8string();
}

ReplayShelf::ReplayShelf(std::string folder) : m_folder(std::move(folder))
{
    if (m_folder.empty())
        return;
    kb::platform::removeStaleTemporaries(lastPath());
    kb::platform::removeStaleTemporaries(bestPath());
}

bool ReplayShelf::keep(const Replay& run)
{
    const bool best = beatsBest(run.summary);
    std::string problem;
    const bool kept =
        writeReplay(run, lastPath(), problem) && (!best || writeReplay(run, bestPath(), problem));
    if (!kept && !m_writeFailed)
    {
        kb::Log::stream << problem << " Runs are not kept until it can be written.";
        kb::Log::flush(kb::Log::Warning);
    }
    m_writeFailed = !kept;
    return kept;
}

std::string ReplayShelf::lastPath() const
{
    return (fs::u8path(m_folder) / "last.replay").u8string();
}

std::string ReplayShelf::bestPath() const
{
    return (fs::u8path(m_folder) / "best.replay").u8string();
}

bool ReplayShelf::beatsBest(const ReplaySummary& run) const
{
    Replay best;
    std::string reason;
    if (!loadReplay(bestPath(), ReplayParts::Header, best, reason))
        return true;
    return ranking(run) > ranking(best.summary);
}
