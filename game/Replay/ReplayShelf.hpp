#pragma once

#include "Replay/Replay.hpp"

#include <ctime>
#include <functional>
#include <string>
#include <utility>
#include <vector>

/// A replay the shelf keeps, as the list of runs shows it: read as far as its header.
struct KeptRun
{
    std::string path; ///< UTF-8
    /// When the run was kept, local time, "2027-01-04 20:15"; empty for a file of unknown date.
    std::string when;
    /// Newest first sorts by this, descending: the time in the file's name, then the number that keeps
    /// two runs of the same second apart.
    long long order = 0;
    /// The run that went furthest: "best.replay" holds the same run.
    bool best = false;
    /// Its header and summary could be read.
    bool readable = false;
    /// False for a file that cannot be played here: `problem` says why, in one line.
    bool playable = false;
    std::string problem;
    ReplayHeader header;
    ReplaySummary summary;
};

/// The player's replays, in a "replays" folder beside the settings file. Every run played is kept under the
/// date and time it was kept, "run-2027-01-04-201530.replay" ("-2", "-3" after it for another run of the
/// same second), the 20 newest of them and, older than those, the best one. "last.replay", the run played
/// last, and "best.replay", the run that went furthest, stay copies of their dated files: what players,
/// scripts and `orvane --replay` already use, so nothing is migrated. A game from before the dated names left
/// "last.replay" and "best.replay" alone; they are listed as they are until new runs write over them.
/// Every file is replaced atomically; a failed write is reported once and the game goes on.
class ReplayShelf
{
public:
    /// How many dated runs the shelf keeps besides the best one.
    static constexpr std::size_t KeptRuns = 20;

    /// The "replays" folder beside `settingsFile`.
    static std::string folderBeside(const std::string& settingsFile);

    /// Removes what a write killed before it ended left in `folder` (see kb::platform::replaceFile).
    /// `now` names the new runs' files; the wall clock unless a test gives its own.
    explicit ReplayShelf(std::string folder = "", std::function<std::time_t()> now = nullptr);

    /// Keeps `run` under a new dated name, as the last run, and as the best when it went further than the
    /// best kept (the wave reached, then the time survived, then the enemies destroyed) or no best can be
    /// read; then drops the oldest dated runs beyond KeptRuns, except the best. The run kept last, kept
    /// again with more steps (a destroyed ship's run, kept once more with its game-over screen), replaces
    /// its own files instead. False when a file could not be written: reported once, until a write
    /// succeeds again.
    bool keep(const Replay& run);

    /// The runs kept, newest first, the best marked; files of unknown date last.
    std::vector<KeptRun> list() const;
    /// Removes `run`'s file, and "best.replay" or "last.replay" when they hold the same run; the best of the
    /// runs left then becomes "best.replay". False, reported, when a file stays.
    bool remove(const KeptRun& run);

    std::string lastPath() const;
    std::string bestPath() const;

private:
    bool beatsBest(const ReplaySummary& run) const;
    /// A dated name for a run kept now, of no file that exists.
    std::string newRunPath() const;
    /// Removes the dated runs beyond KeptRuns, oldest first, the best left.
    void dropOldRuns();
    /// Copies the dated run that went furthest to "best.replay", which a delete took.
    void promoteBest();
    std::string pathOf(const char* name) const;
    /// Whether `run` is the run kept last, again.
    bool keptLast(const Replay& run) const;

    std::string m_folder;
    std::function<std::time_t()> m_now;
    /// The run kept last, its header and summary, and its dated file; the path is empty before the first.
    ReplayHeader m_lastHeader;
    ReplaySummary m_lastSummary;
    std::string m_lastRunPath;
    /// The run kept last went to "best.replay" too.
    bool m_lastWasBest = false;
    bool m_writeFailed = false;
};
