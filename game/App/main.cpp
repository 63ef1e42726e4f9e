#include "App/DataLocation.hpp"
#include "App/Game.hpp"
#include "App/LaunchOptions.hpp"
#include "App/ReplayLaunch.hpp"

#include <kobal/System/Platform.hpp>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

int main(int argc, char** argv)
{
    kb::platform::useStartingConsole(); // the command line's answers reach whoever typed it
    LaunchOptions options;
    std::string problem;
    if (!launchoptions::parse(kb::platform::arguments(argc, argv), options, problem))
    {
        std::fprintf(stderr, "%s\n%sTry 'orvane --help' for its options.\n", problem.c_str(),
                     LaunchOptions::Usage);
        return 2;
    }
    if (const std::string answer = launchoptions::answer(options); !answer.empty())
    {
        std::fputs(answer.c_str(), stdout);
        return 0;
    }
    // Where the player named it: the game may run from its data's folder next.
    std::error_code error;
    if (!options.replayFile.empty())
        if (const auto absolute =
                std::filesystem::absolute(std::filesystem::u8path(options.replayFile), error);
            !error)
            options.replayFile = absolute.u8string();

    const datalocation::Choice where = datalocation::choose(datalocation::current());
    // No data is how a player meets a half-installed game: the one line says what to do, and it is not
    // treated as a crash.
    if (!datalocation::apply(where))
        return where.outcome == datalocation::Outcome::NoData ? 0 : 1;
    if (!options.replayFile.empty())
        return launchReplay(options);
    Game game;
    game.run();
    return 0;
}
