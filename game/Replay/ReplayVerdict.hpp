#pragma once

#include "Replay/ReplayPlayback.hpp"

#include <string>

/// How a replay checked unseen went, as `orvane --replay FILE --verify` tells it.
struct ReplayVerdict
{
    /// 0 when the game passed through every recorded state, 1 when it parted from them, 3 when the check
    /// was stopped before it could tell.
    int exitCode = 0;
    /// One line: every digest agreed, with the speed of the check; or the second where the game parted.
    std::string line;
};

/// The verdict on `playback` once the game stopped, the check having taken `seconds` of wall time. A game
/// that ended before the replay's last step parted from it in the second it ended.
ReplayVerdict judgeReplay(const ReplayPlayback& playback, double seconds);
