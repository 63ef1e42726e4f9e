/*
 * Loads a replay, checks it against the running game and plays it, or reports why not and returns
 * 2.
 */
#include "App/ReplayLaunch.hpp"

#include "App/Game.hpp"
#include "Replay/ReplayFile.hpp"

#include <kobal/System/Log.hpp>

#include <cstdio>
#include <string>
#include <utility>

namespace
{
constexpr int Refused = 2;

int refuse(const LaunchOptions& options, const std::string& reason)
{
    const std::string line = "Can't play the replay '" + options.replayFile + "': " + reason;
    if (options.verify)
        std::fprintf(stderr, "%s\n", line.c_str());
    else
    {
        kb::Log::stream << line;
        kb::Log::flush(kb::Log::Error);
    }
    return Refused;
}
} // namespace

int launchReplay(const LaunchOptions& options)
{
    Replay replay;
    std::string reason;
    // The || stops at a failed load, so compatible sees only a loaded header, and reason comes
    // from the step that failed.
    if (!loadReplay(options.replayFile, ReplayParts::All, replay, reason) ||
        !compatible(replay.header, reason))
        return refuse(options, reason);
    Game game(std::move(replay), options.verify);
    game.run();
    // Without --verify this stays 0, as only a check sets it.
    return game.exitCode();
}
