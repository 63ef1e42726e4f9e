#pragma once

#include <string>
#include <vector>

/// What the game was started to do, from its command line:
///   orvane                           the game
///   orvane --replay FILE             plays the replay in FILE, then the game goes on at the main menu
///   orvane --replay FILE --verify    checks the replay unseen, as fast as it can: the exit code is 0 when
///                                    every digest agrees, 1 when one differs, 2 when it cannot play it
struct LaunchOptions
{
    std::string replayFile; ///< UTF-8; empty: no replay
    bool verify = false;

    /// One line per way to start the game, for a wrong command line.
    static const char* const Usage;
};

namespace launchoptions
{
/// Reads `arguments` (after the program's name). False, with `problem` saying what is wrong in one line,
/// for an unknown argument, --replay without its file, an option given twice or --verify without --replay.
bool parse(const std::vector<std::string>& arguments, LaunchOptions& options, std::string& problem);
} // namespace launchoptions
