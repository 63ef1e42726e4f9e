// A logout, a shutdown or a kill from a terminal (SIGTERM, SIGHUP, Ctrl+C's SIGINT) ends the game as closing
// its window does: the loop stops at its next frame, and the program's end keeps the run and the settings.
// The real program's exit code and files are checked end to end (tools/e2e.py).
#include "support/FixedVideoModes.hpp"
#include "support/GameHarness.hpp"
#include "support/TempFolder.hpp"

#include "App/Game.hpp"

#include "Player/PlayerEntity.hpp"
#include "Replay/ReplayFile.hpp"
#include "Runs/Records.hpp"
#include "Scene/GameScene.hpp"

#include <kobal/Services.hpp>
#include <kobal/System/SceneManager.hpp>
#include <kobal/System/Settings.hpp>
#include <kobal/System/TerminationRequests.hpp>

#include <csignal>
#include <string>

namespace
{
struct Request
{
    const char* name;
    int signal;
    bool onGameOver; ///< sent while the GAME OVER screen shows, rather than during play
};

class TerminationRequestTest : public test::GameHarness, public ::testing::WithParamInterface<Request>
{
};
} // namespace

TEST_P(TerminationRequestTest, EndsTheGameAsClosingTheWindowAndKeepsTheRun)
{
    frames(2);
    clickAt(mainItemPoint(0));
    ASSERT_TRUE(game().isPlaying());
    run(3.f);
    if (GetParam().onGameOver)
    {
        player().m_dead = true;
        player().m_deathClock.restart();
        run(2.f);
    }
    const std::string lastReplay = game().shelf().lastPath();
    const std::string recordsFile = Records::fileBeside(folder.file("settings.cfg"));

    kb::platform::catchTerminationRequests(); // as the game's window did when it opened
    ASSERT_EQ(std::raise(GetParam().signal), 0);
    EXPECT_TRUE(kb::SceneManager::running) << "noted only; the loop looks at its next frame";
    frame();
    EXPECT_FALSE(kb::SceneManager::running);
    kb::shutdownServices(); // the program's end, after its loop

    Records records;
    records.load(recordsFile);
    EXPECT_EQ(records.best(Difficulty::Standard).seconds, 3);
    Replay replay;
    std::string reason;
    ASSERT_TRUE(loadReplay(lastReplay, ReplayParts::All, replay, reason)) << reason;
    EXPECT_EQ(replay.header.end, GetParam().onGameOver ? RunEnd::ShipDestroyed : RunEnd::ClosedGame);
    EXPECT_GE(replay.header.steps, 3u * StepsPerDigest);
    EXPECT_FALSE(kb::platform::terminationRequested()) << "the next run of the loop starts without one";
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationRequestTest,
                         ::testing::Values(Request{"TermInPlay", SIGTERM, false},
                                           Request{"InterruptInPlay", SIGINT, false},
                                           Request{"HangUpInPlay", SIGHUP, false},
                                           Request{"TermOnGameOver", SIGTERM, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A check of a replay that is asked to stop (Ctrl+C in its terminal) stops, and judges nothing: it neither
// passes the replay nor says where it parts.
TEST(TerminationRequestCheckTest, AStoppedCheckSaysSoAndPassesNothing)
{
    test::TempFolder folder;
    const test::FixedVideoModes modes = test::FixedVideoModes::fullHd();
    const std::string settingsFile = kb::Settings::fileName;
    kb::Settings::fileName = folder.file("settings.cfg");
    const RecordingGame running = runningGame();
    Replay replay;
    replay.header.gameVersion = running.version;
    replay.header.dataHash = running.dataHash;
    replay.header.steps = 600;
    replay.actions.resize(600);
    replay.digests.assign(10, 0); // no game gives them: a finished check would fail

    kb::platform::catchTerminationRequests();
    ASSERT_EQ(std::raise(SIGINT), 0); // before the check's first step
    Game game(replay, true);
    testing::internal::CaptureStdout();
    game.run();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "The check was stopped before the replay's end.\n");
    EXPECT_EQ(game.exitCode(), 3);
    kb::Settings::fileName = settingsFile;
}
