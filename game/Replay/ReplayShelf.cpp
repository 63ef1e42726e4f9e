/*
 * Keeps finished runs as files in one folder: a dated file for each run, and copies of the last
 * and the best under fixed names. keep() writes these and then drops old dated files; list() reads
 * the folder afresh and folds copies into the runs they match; remove() deletes a run with its
 * copies and promotes another to best. Runs are matched by header and summary, not by file name.
 * What is remembered between calls is the run last kept, so that a longer recording of it replaces
 * its file, and whether writing failed.
 */
#include "Replay/ReplayShelf.hpp"

#include "Replay/ReplayFile.hpp"

#include <kobal/System/Log.hpp>
#include <kobal/System/Platform.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>
#include <tuple>

namespace fs = std::filesystem;

namespace
{
// Four characters long, which parseRunName counts on in its offsets.
const char* const RunPrefix = "run-";
const char* const ReplayExtension = ".replay";

// Compared from left to right: wave 5 after 300 seconds beats wave 4 after 900. Bosses do not
// count.
auto ranking(const ReplaySummary& run)
{
    return std::make_tuple(run.wave, run.secondsSurvived, run.enemiesDestroyed);
}

/// The same run: a header read back equals the one written, the summary too.
bool sameRun(const ReplayHeader& a, const ReplaySummary& as, const ReplayHeader& b, const ReplaySummary& bs)
{
    return a == b && as == bs;
}

// Both functions fill the caller's tm and not a shared one, but take their arguments in opposite
// order.
std::tm localTime(std::time_t time)
{
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &time);
#else
    localtime_r(&time, &local);
#endif
    return local;
}

/// The date of a dated run's name, "run-2027-01-04-201530[-2].replay": its fields and its order.
struct RunName
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, number = 1;

    // One number that sorts by date, then by suffix: the run of 2027-01-04 at 20:15:30 gives
    // 20270104201530001, and its "-2" ends in 002. The suffix has three digits to itself, and
    // parseRunName reads no more.
    long long order() const
    {
        return ((((((year * 100LL + month) * 100 + day) * 100 + hour) * 100 + minute) * 100 + second) *
                1000) +
               number;
    }
    std::string when() const
    {
        char text[64];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", year, month, day, hour, minute);
        return text;
    }
};

std::optional<RunName> parseRunName(const std::string& name)
{
    RunName run;
    char end[16] = {};
    int consumed = 0;
    // Digits only where the name has them: sscanf's %d would also take signs and spaces.
    const bool digitsWhereDue =
        name.size() >= 26 && std::all_of(name.begin() + 4, name.begin() + 21,
                                         [](char c) { return (c >= '0' && c <= '9') || c == '-'; });
    // The prefix and the date make 4 + 17 = 21 characters. As the widths in the format are upper
    // limits, only a count of 21 shows that each field had its full width.
    if (!digitsWhereDue || name.compare(0, 4, RunPrefix) != 0 ||
        std::sscanf(name.c_str(), "run-%4d-%2d-%2d-%2d%2d%2d%n", &run.year, &run.month, &run.day, &run.hour,
                    &run.minute, &run.second, &consumed) != 6 ||
        consumed != 21)
        return std::nullopt;
    const std::string rest = name.substr(21);
    if (rest == ReplayExtension)
        return run;
    // For "-2.replay" this gives 2 and ".replay". Numbers below 2 are refused since runName never
    // writes them. The 15 characters leave room in `end` for the null.
    if (std::sscanf(rest.c_str(), "-%3d%15s", &run.number, end) == 2 && run.number >= 2 &&
        std::string(end) == ReplayExtension)
        return run;
    return std::nullopt;
}

// parseRunName must accept whatever this makes, or the run would be neither listed nor dropped.
std::string runName(const std::tm& time, int number)
{
    char name[64];
    std::snprintf(name, sizeof name, "run-%04d-%02d-%02d-%02d%02d%02d", time.tm_year + 1900, time.tm_mon + 1,
                  time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec);
    return std::string(name) + (number > 1 ? "-" + std::to_string(number) : "") + ReplayExtension;
}

/// A file's time of last change as local time: for the undated files of an earlier game.
std::string whenChanged(const fs::path& file)
{
    std::error_code error;
    const fs::file_time_type changed = fs::last_write_time(file, error);
    if (error)
        return "";
    // The file clock may count from another epoch than the system clock, so the file's age is
    // taken on its own clock and applied to the system's now.
    const auto sinceNow = changed - fs::file_time_type::clock::now();
    const auto system = std::chrono::system_clock::now() +
                        std::chrono::duration_cast<std::chrono::system_clock::duration>(sinceNow);
    const std::tm local = localTime(std::chrono::system_clock::to_time_t(system));
    return RunName{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, 0, 0}
        .when();
}

/// The run in `path` as the list shows it.
KeptRun readKept(const fs::path& path)
{
    // `problem` serves two cases: why the file cannot be read, with `readable` left unset, or why
    // a readable run cannot be played in this game.
    KeptRun run;
    run.path = path.u8string();
    Replay replay;
    if (!loadReplay(run.path, ReplayParts::Header, replay, run.problem))
        return run;
    run.readable = true;
    run.header = replay.header;
    run.summary = replay.summary;
    run.playable = compatible(replay.header, run.problem);
    return run;
}
} // namespace

std::string ReplayShelf::folderBeside(const std::string& settingsFile)
{
    // "saves/settings.cfg" gives "saves/replays"; a bare file name gives "replays", relative to
    // the working directory.
    return (fs::u8path(settingsFile).parent_path() / "replays").u8string();
}

ReplayShelf::ReplayShelf(std::string folder, std::function<std::time_t()> now)
    : m_folder(std::move(folder)), m_now(now ? std::move(now) : [] { return std::time(nullptr); })
{
    // Without a folder the paths below would be relative and point into the working directory.
    if (m_folder.empty())
        return;
    kb::platform::removeStaleTemporaries(lastPath());
    kb::platform::removeStaleTemporaries(bestPath());
    std::error_code error;
    // A folder that does not exist yet sets the error and yields no entries.
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::u8path(m_folder), error))
        if (parseRunName(entry.path().filename().u8string()))
            kb::platform::removeStaleTemporaries(entry.path().u8string());
}

bool ReplayShelf::keep(const Replay& run)
{
    const bool again = keptLast(run);
    // A run kept again has the same summary as its copy in best.replay and so does not beat it.
    // Without m_lastWasBest the best would stay at the shorter recording.
    const bool best = (again && m_lastWasBest) || beatsBest(run.summary);
    const std::string runPath = again ? m_lastRunPath : newRunPath();
    std::string problem;
    // Stops at the first failure, so `problem` belongs to the file that failed.
    const bool kept = writeReplay(run, runPath, problem) && writeReplay(run, lastPath(), problem) &&
                      (!best || writeReplay(run, bestPath(), problem));
    // Warns on the first failure of a row only; a success arms the warning again.
    if (!kept && !m_writeFailed)
    {
        kb::Log::stream << problem << " Runs are not kept until it can be written.";
        kb::Log::flush(kb::Log::Warning);
    }
    m_writeFailed = !kept;
    if (!kept)
        return false;
    // Remembered only once the files are written, so a failed attempt does not count as the run
    // last kept.
    m_lastHeader = run.header;
    m_lastSummary = run.summary;
    m_lastRunPath = runPath;
    m_lastWasBest = best;
    dropOldRuns();
    return true;
}

bool ReplayShelf::keptLast(const Replay& run) const
{
    if (m_lastRunPath.empty())
        return false;
    // The last header with the new step count: the comparison then covers everything but the
    // length, which may only grow.
    ReplayHeader longer = m_lastHeader;
    longer.steps = run.header.steps;
    return run.header.steps >= m_lastHeader.steps && sameRun(run.header, run.summary, longer, m_lastSummary);
}

std::string ReplayShelf::newRunPath() const
{
    const std::tm now = localTime(m_now());
    std::error_code error;
    // Runs kept within the same second get "-2", "-3" and so on. On an error exists() answers
    // false, which ends the loop.
    for (int number = 1;; ++number)
    {
        const std::string path = pathOf(runName(now, number).c_str());
        if (!fs::exists(fs::u8path(path), error))
            return path;
    }
}

std::vector<KeptRun> ReplayShelf::list() const
{
    std::vector<KeptRun> runs;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::u8path(m_folder), error))
    {
        const std::optional<RunName> name = parseRunName(entry.path().filename().u8string());
        if (!name)
            continue;
        KeptRun run = readKept(entry.path());
        run.when = name->when();
        run.order = name->order();
        runs.push_back(std::move(run));
    }
    std::sort(runs.begin(), runs.end(), [](const KeptRun& a, const KeptRun& b) { return a.order > b.order; });

    // The best and the last of an earlier game, kept before the dated names, are listed on their own.
    const auto held = [&runs](const KeptRun& file)
    {
        // Unreadable files are left out: their headers and summaries are never filled in, so two
        // damaged files would pass for the same run.
        return std::find_if(runs.begin(), runs.end(),
                            [&file](const KeptRun& run) {
                                return run.readable && file.readable &&
                                       sameRun(run.header, run.summary, file.header, file.summary);
                            });
    };
    // The best comes first. If the last is the same run and has no dated file, held() finds the
    // entry just added for the best, and the run is listed once.
    for (const std::string& path : {bestPath(), lastPath()})
    {
        if (!fs::exists(fs::u8path(path), error))
            continue;
        KeptRun file = readKept(fs::u8path(path));
        const bool best = path == bestPath();
        const auto same = held(file);
        if (same != runs.end())
        {
            // Keeps a mark already set when the same run comes round again as the last.
            same->best = same->best || best;
            continue;
        }
        file.when = whenChanged(fs::u8path(path));
        file.best = best && file.readable;
        runs.push_back(std::move(file));
    }
    return runs;
}

bool ReplayShelf::remove(const KeptRun& run)
{
    std::vector<std::string> paths = {run.path};
    for (const std::string& copy : {bestPath(), lastPath()})
    {
        // The copies go too, or list() would show the deleted run again from them. An unreadable
        // run has nothing to compare, so only its own file goes.
        if (copy == run.path || !run.readable)
            continue;
        const KeptRun file = readKept(fs::u8path(copy));
        if (file.readable && sameRun(run.header, run.summary, file.header, file.summary))
            paths.push_back(copy);
    }
    bool removed = true;
    for (const std::string& path : paths)
    {
        std::error_code error;
        // A file that is already gone is no error and counts as removed.
        fs::remove(fs::u8path(path), error);
        if (!error)
            continue;
        kb::Log::stream << "Can't delete the replay '" << path << "': " << error.message() << '.';
        kb::Log::flush(kb::Log::Warning);
        removed = false;
    }
    // Otherwise a longer recording of this run would be taken for one already kept and written to
    // the deleted path.
    if (removed && run.path == m_lastRunPath)
        m_lastRunPath.clear();
    if (std::find(paths.begin(), paths.end(), bestPath()) != paths.end())
        promoteBest();
    return removed;
}

void ReplayShelf::promoteBest()
{
    const std::vector<KeptRun> runs = list();
    const KeptRun* best = nullptr;
    // Only dated runs have an order, so last.replay is not a candidate. The list is newest first
    // and the comparison strict, so of equal runs the newest wins.
    for (const KeptRun& run : runs)
        if (run.readable && run.order != 0 && (!best || ranking(run.summary) > ranking(best->summary)))
            best = &run;
    if (!best)
        return;
    // Copied byte for byte: list() read only headers and summaries, which are not enough to encode
    // a replay again.
    std::ifstream in(fs::u8path(best->path), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in || !kb::platform::replaceFile(bestPath(), bytes.str()))
    {
        kb::Log::stream << "Can't write the replay '" << bestPath() << "'.";
        kb::Log::flush(kb::Log::Warning);
    }
}

void ReplayShelf::dropOldRuns()
{
    std::vector<std::pair<long long, fs::path>> dated;
    std::error_code error;
    // The names are gathered first, so that nothing is deleted while the folder is being walked.
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::u8path(m_folder), error))
        if (const std::optional<RunName> name = parseRunName(entry.path().filename().u8string()))
            dated.emplace_back(name->order(), entry.path());
    if (dated.size() <= KeptRuns)
        return;
    std::sort(dated.begin(), dated.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // Only the runs past the newest are read, to spare the best.
    const KeptRun best = readKept(fs::u8path(bestPath()));
    // The best run's dated file may stay on top of the KeptRuns newest. Old files that cannot be
    // read are deleted like the others.
    for (auto old = dated.begin() + KeptRuns; old != dated.end(); ++old)
    {
        const KeptRun run = readKept(old->second);
        if (best.readable && run.readable && sameRun(run.header, run.summary, best.header, best.summary))
            continue;
        // remove() also returns false for a file that is already gone; only a real error is
        // reported.
        if (!fs::remove(old->second, error) && error)
        {
            kb::Log::stream << "Can't delete the old replay '" << old->second.u8string()
                            << "': " << error.message() << '.';
            kb::Log::flush(kb::Log::Warning);
        }
    }
}

std::string ReplayShelf::lastPath() const
{
    return pathOf("last.replay");
}

std::string ReplayShelf::bestPath() const
{
    return pathOf("best.replay");
}

std::string ReplayShelf::pathOf(const char* name) const
{
    return (fs::u8path(m_folder) / name).u8string();
}

bool ReplayShelf::beatsBest(const ReplaySummary& run) const
{
    Replay best;
    std::string reason;
    // A best that is missing or unreadable is beaten by whatever run comes next. On a tie the
    // older best stays.
    if (!loadReplay(bestPath(), ReplayParts::Header, best, reason))
        return true;
    return ranking(run) > ranking(best.summary);
}
