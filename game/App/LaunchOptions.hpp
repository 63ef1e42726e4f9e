#pragma once

#include <string>
#include <vector>

/// What the game was started to do, from its command line:
///   orvane                           the game
///   orvane --replay FILE             plays the replay in FILE, then the game goes on at the main menu
///   orvane --replay FILE --verify    checks the replay unseen, as fast as it can: the exit code is 0 when
///                                    every digest agrees, 1 when one differs, 2 when it cannot play it
///   orvane --help, orvane --version  print the usage or the game's build, and exit with 0
struct LaunchOptions
{
    std::string replayFile; ///< UTF-8; empty: no replay
    bool verify = false;
    bool help = false;    ///< the usage is asked for: nothing else is done
    bool version = false; ///< the game's build is asked for (unless the usage is too)

    /// The ways to start the game, a line each, for a wrong command line; --help adds a line per option.
    static const char* const Usage;
};

namespace launchoptions
{
/// Reads `arguments` (after the program's name). False, with `problem` saying what is wrong in one line,
/// for an unknown argument, --replay without its file (an option in its place counts as none: a file whose
/// name starts with "--" is given as ./--name), an option given twice or --verify without --replay. With
/// --help or --version the other options need not fit together.
bool parse(const std::vector<std::string>& arguments, LaunchOptions& options, std::string& problem);

/// What the game prints on its standard output for --help or --version; empty when it was started to play.
std::string answer(const LaunchOptions& options);
} // namespace launchoptions
