#pragma once

#include "Replay/Replay.hpp"

#include <string>
#include <utility>

/// The player's replays: "last.replay", the run played last, and "best.replay", the run that went
/// furthest, in a "replays" folder beside the settings file. Both are replaced atomically; a failed write
/// is reported and the game goes on.
class ReplayShelf
{
public:
    /// The "replays" folder beside `settingsFile`.
    static std::string folderBeside(const std::string& settingsFile);

    /// Removes what a write killed before it ended left in `folder` (see kb::platform::replaceFile).
    explicit ReplayShelf(std::string folder = "");

    /// Keeps `run` as the last run, and as the best when it went further than the best kept (the wave
    /// reached, then the time survived, then the enemies destroyed) or no best can be read. False when a
    /// file could not be written: reported once, until a write succeeds again.
    bool keep(const Replay& run);

    std::string lastPath() const;
    std::string bestPath() const;

private:
    bool beatsBest(const ReplaySummary& run) const;

    std::string m_folder;
    bool m_writeFailed = false;
};
