// A game played live is recorded, and its replay, watched in a game that has just started, passes through
// the same states. The recorded game is not the first of its process: a game played and left before it
// must leave nothing that the replay would miss. The recorded game pauses twice, once for the pause menu
// and once for a lost focus, and ends by its ship's destruction.
#include "Player/PlayerEntity.hpp"
#include "Replay/ReplayFile.hpp"
#include "Scene/GameScene.hpp"
#include "support/ActionStreams.hpp"
#include "support/GameHarness.hpp"
#include "support/Pilot.hpp"

#include <kobal/System/SceneManager.hpp>

#include <stdexcept>
#include <string>

namespace
{
constexpr int StepsPerSecond = 60;

/// The game in a window of its own. The harnesses live in the one test that compares their games, one
/// after the other, so this one is never run as a test of its own.
class Session : public test::GameHarness
{
public:
    explicit Session(sf::Vector2u windowSize) : GameHarness("", {windowSize, false}) {}

    using GameHarness::game;

    /// A short first game, retired.
    void playAndRetire(int seconds)
    {
        start();
        fly(seconds * StepsPerSecond);
        tapKey(sf::Keyboard::Escape);
        clickAt(mainItemPoint(2)); // "Retire"
        if (game().isPlaying())
            throw std::runtime_error("\"Retire\" did not end the game");
    }

    /// A game that pauses through its menu and through a lost focus, flown until the ship is destroyed
    /// and the game goes back to the main menu by itself. The pilot stops firing after a while, so the
    /// waves soon overwhelm it.
    void playToTheEnd()
    {
        start();
        fly(8 * StepsPerSecond);
        tapKey(sf::Keyboard::Escape);
        steps(40);
        tapKey(sf::Keyboard::Escape); // resumes
        fly(6 * StepsPerSecond);
        setFocus(false);
        steps(30);
        setFocus(true);
        clickAt(mainItemPoint(0)); // "Resume"
        for (int n = 0; n < 600 * StepsPerSecond && game().isPlaying(); ++n)
        {
            if (n < 20 * StepsPerSecond && !player().m_dead)
                fly(1);
            else
            {
                pilot.letGo();
                step();
            }
        }
        if (game().isPlaying())
            throw std::runtime_error("the ship outlived ten minutes of waves");
    }

    /// Watches `replay` to its end, drawing a frame every `drawEvery` steps. As `orvane --replay` does, the
    /// game starts it before anything else has stepped.
    void watch(const Replay& replay, int drawEvery)
    {
        game().watchReplay(replay);
        for (int n = 0; game().isPlaying(); ++n)
        {
            if (n > static_cast<int>(replay.header.steps) + 10)
                throw std::runtime_error("the replay did not end with its steps");
            if (n % drawEvery == 0)
                frame();
            else
                step();
        }
    }

private:
    void TestBody() override {}

    void start()
    {
        pilot.letGo();
        frames(2);
        clickAt(mainItemPoint(0));
        if (!game().isPlaying())
            throw std::runtime_error("\"New game\" did not start a game");
    }

    void fly(int stepCount)
    {
        for (int i = 0; i < stepCount; ++i)
        {
            if (player().m_state == PlayerState::Playing && !player().m_dead)
            {
                pilot.fly(player());
                moveMouse(windowPointOf(pilot.aim()));
            }
            if (i % 5 == 0)
                frame();
            else
                step();
        }
    }

    test::Pilot pilot{devices};
};

Replay recordASecondGame()
{
    Session session({1280, 720});
    session.playAndRetire(6);
    session.playToTheEnd();
    Replay replay;
    std::string reason;
    if (!loadReplay(session.game().shelf().lastPath(), ReplayParts::All, replay, reason))
        throw std::runtime_error("the game left no replay: " + reason);
    return replay;
}

/// Recorded once per process: the tests below only read it.
const Replay& recordedSecondGame()
{
    static const Replay recorded = recordASecondGame();
    return recorded;
}
} // namespace

TEST(RecordedGameTest, TheReplayOfALaterGamePassesThroughItsStatesInANewGame)
{
    const Replay& replay = recordedSecondGame();
    EXPECT_EQ(replay.header.end, RunEnd::ShipDestroyed);
    EXPECT_GE(replay.header.steps, 30u * StepsPerSecond);
    EXPECT_GE(replay.summary.wave, 10u);
    ASSERT_EQ(replay.digests.size(), replay.header.steps / StepsPerSecond);
    int pauses = 0;
    for (const StepActions& step : replay.actions)
        pauses += step.pause;
    EXPECT_EQ(pauses, 2) << "the menu's and the focus's";

    Session watcher({1024, 768});
    watcher.watch(replay, 7);
    const ReplayPlayback& playback = watcher.game().playback();
    EXPECT_EQ(playback.played(), replay.header.steps);
    EXPECT_EQ(playback.checkedDigests(), replay.digests.size());
    EXPECT_EQ(playback.firstDifferentSecond(), 0u) << "the replay parts from the game";
    EXPECT_FALSE(watcher.game().isPlaying());
    EXPECT_FALSE(kb::SceneManager::paused);
}

// The same check finds a replay that does not match its game: a digest written wrong, or actions the
// game did not have, is found in the second it concerns.
TEST(RecordedGameTest, AReplayThatIsNotItsGamePartsFromItWhereItDiffers)
{
    const Replay& replay = recordedSecondGame();
    ASSERT_GE(replay.digests.size(), 30u);

    Replay wrongDigest = replay;
    wrongDigest.digests[19] ^= 1;
    Replay otherActions = replay;
    for (std::uint32_t step = 25 * StepsPerSecond; step < 26 * StepsPerSecond; ++step)
        otherActions.actions[step].thrust = {-1.f, 1.f};
    const struct
    {
        const char* what;
        const Replay& replay;
        std::uint32_t parts;
    } cases[] = {{"a wrong digest", wrongDigest, 20}, {"other thrust in second 26", otherActions, 26}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Session watcher({1280, 720});
        watcher.watch(c.replay, 1 << 30);
        EXPECT_EQ(watcher.game().playback().firstDifferentSecond(), c.parts);
    }
}

// However short, a replay ends with its steps, and the game goes back to the main menu. Its digests are
// not checked here: a replay without digests has nothing that could disagree.
TEST(RecordedGameTest, AReplayEndsWithItsStepsHoweverFewTheyAre)
{
    for (const std::uint32_t steps : {0u, 1u, 59u})
    {
        SCOPED_TRACE(std::to_string(steps) + " steps");
        Session watcher({1280, 720});
        watcher.watch(test::idleReplay(steps), 1);
        EXPECT_EQ(watcher.game().playback().played(), steps);
        EXPECT_EQ(watcher.game().playback().firstDifferentSecond(), 0u);
        EXPECT_FALSE(watcher.game().isPlaying());
        EXPECT_EQ(kb::SceneManager::speed, 1.f);
    }
}
