#include "support/FixedVideoModes.hpp"
#include "support/Reports.hpp"
#include "support/TempFolder.hpp"

#include "App/Game.hpp"
#include "App/ReplayLaunch.hpp"
#include "Replay/ReplayFile.hpp"

#include <kobal/System/GameTime.hpp>
#include <kobal/System/Settings.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>

namespace
{
Replay replayFrom(const std::string& version, std::uint64_t dataHash)
{
    Replay replay;
    replay.header.gameVersion = version;
    replay.header.dataHash = dataHash;
    replay.header.steps = 10;
    replay.actions.resize(10);
    return replay;
}

struct Refusal
{
    const char* what;
    bool write;
    Replay replay;
    std::string reason;
};

// A replay that cannot be played as it was recorded is refused before the game starts, with one line that
// names the file and the reason: on the error stream for a check, in a report for a player.
TEST(ReplayLaunchTest, AReplayThatWouldPlayWrongIsRefusedWithWhy)
{
    const RecordingGame running = runningGame();
    const Refusal refusals[] = {
        {"no file", false, Replay(), "The file does not exist."},
        {"another version", true, replayFrom("0.0", running.dataHash),
         "This replay was recorded with Orvane 0.0; this is Orvane " + running.version + "."},
        {"other data", true, replayFrom(running.version, running.dataHash + 1),
         "This replay was recorded with other game data."},
    };
    for (const Refusal& r : refusals)
    {
        for (const bool verify : {true, false})
        {
            SCOPED_TRACE(std::string(r.what) + (verify ? ", checked" : ", watched"));
            test::TempFolder folder;
            test::Reports reports;
            LaunchOptions options;
            options.replayFile = folder.file("run.replay");
            options.verify = verify;
            if (r.write)
            {
                ASSERT_TRUE(saveReplay(r.replay, options.replayFile));
            }

            testing::internal::CaptureStderr();
            const int code = launchReplay(options);
            const std::string printed = testing::internal::GetCapturedStderr();
            EXPECT_EQ(code, 2);
            const std::string told = verify ? printed : reports.all().empty() ? "" : reports.all()[0].text;
            EXPECT_EQ(told.rfind("Can't play the replay '" + options.replayFile + "': ", 0), 0u) << told;
            EXPECT_NE(told.find(r.reason), std::string::npos) << told;
            EXPECT_EQ(reports.all().size(), verify ? 0u : 1u);
        }
    }
}

/// A replay for the running game of `steps` steps in which the player does nothing, pausing in each step
/// when `pausing`; every recorded digest is 0, which no game gives.
Replay wrongReplay(std::uint32_t steps, bool pausing)
{
    const RecordingGame running = runningGame();
    Replay replay = replayFrom(running.version, running.dataHash);
    replay.header.steps = steps;
    replay.actions.assign(steps, StepActions());
    for (StepActions& actions : replay.actions)
        actions.pause = pausing;
    replay.digests.assign(steps / StepsPerDigest, 0);
    return replay;
}

struct Check
{
    const char* what;
    Replay replay;
    int exitCode;
    std::string verdict; ///< a regular expression for the line printed
    long long steps;     ///< the steps the check may take at most
};

// A check plays a replay only until its first digest differs, whatever the replay does in its steps: a
// replay that pauses in every one ends like any other. The game's steps are counted on the game's clock,
// which moves by one step's length in each.
TEST(ReplayLaunchTest, ACheckEndsAtTheFirstDifferenceOrTheLastStep)
{
    test::TempFolder folder;
    const test::FixedVideoModes modes = test::FixedVideoModes::fullHd();
    const std::string settingsFile = kb::Settings::fileName;
    kb::Settings::fileName = folder.file("settings.cfg");
    const Check checks[] = {
        {"pausing in every step", wrongReplay(6000, true), 1, "The replay parts from the game at second 1\\.",
         61},
        {"never pausing", wrongReplay(6000, false), 1, "The replay parts from the game at second 1\\.", 61},
        {"pausing in every step, shorter than a digest", wrongReplay(59, true), 0,
         "The replay plays back as it was recorded: all 0 digests agree \\(59 steps[^\n]*", 60},
    };
    for (const Check& c : checks)
    {
        SCOPED_TRACE(c.what);
        Game game(c.replay, true);
        const sf::Time started = kb::GameTime::now();
        testing::internal::CaptureStdout();
        game.run();
        const std::string printed = testing::internal::GetCapturedStdout();
        const long long steps = std::llround((kb::GameTime::now() - started).asSeconds() * StepsPerDigest);
        EXPECT_EQ(game.exitCode(), c.exitCode);
        EXPECT_TRUE(std::regex_match(printed, std::regex(c.verdict + "\n"))) << printed;
        EXPECT_LE(steps, c.steps);
    }
    kb::Settings::fileName = settingsFile;
}
} // namespace
