// A game keeps the difficulty it began with: a Gentle game played live is recorded as Gentle, raises
// Gentle's records alone, and its replay, watched by a player whose own games are Standard, passes through
// its states; the same steps played in Standard part from it.
#include "Player/PlayerEntity.hpp"
#include "Replay/ReplayFile.hpp"
#include "Scene/GameScene.hpp"
#include "Shared/GameGlobals.hpp"
#include "Shared/Preferences.hpp"
#include "support/GameHarness.hpp"

#include <stdexcept>
#include <string>

namespace
{
constexpr int StepsPerSecond = 60;

/// The game, with new games in `difficulty` in its settings. The harnesses live in the one test that
/// compares their games, one after the other, so this one is never run as a test of its own.
class Session : public test::GameHarness
{
public:
    explicit Session(Difficulty difficulty)
        : GameHarness(std::string("{\"difficulty\": \"") + difficulty::name(difficulty) + "\"}")
    {
    }

    using GameHarness::game;
    using GameHarness::player;

    /// A game started from the menu, in which the ship does nothing until it is destroyed; halfway, the
    /// player turns the difficulty of new games to Standard, which this one does not take.
    void playIdleToTheEnd()
    {
        frames(2);
        clickAt(mainItemPoint(0));
        if (!game().isPlaying() || GameGlobals::get()->m_difficulty != preferences::difficulty())
            throw std::runtime_error("\"New game\" did not start a game in the settings' difficulty");
        for (int n = 0; n < 300 * StepsPerSecond && !player().m_dead; ++n)
        {
            if (n == 10 * StepsPerSecond)
                preferences::setDifficulty(Difficulty::Standard);
            step();
        }
        if (!player().m_dead)
            throw std::runtime_error("the idle ship outlived five minutes of waves");
        tapKey(sf::Keyboard::Escape);
    }

    /// Watches `replay` to its end; the difficulty of the game watched, read while it runs.
    Difficulty watch(const Replay& replay)
    {
        game().watchReplay(replay);
        const Difficulty watched = GameGlobals::get()->m_difficulty;
        for (int n = 0; game().isPlaying(); ++n)
        {
            if (n > static_cast<int>(replay.header.steps) + 10)
                throw std::runtime_error("the replay did not end with its steps");
            step();
        }
        return watched;
    }

private:
    void TestBody() override {}
};

struct Recorded
{
    Replay replay;
    RunFigures standardRecords;
    RunFigures gentleRecords;
};

Recorded recordAGentleGame()
{
    Session session(Difficulty::Gentle);
    session.playIdleToTheEnd();
    Recorded recorded;
    std::string reason;
    if (!loadReplay(session.game().shelf().lastPath(), ReplayParts::All, recorded.replay, reason))
        throw std::runtime_error("the game left no replay: " + reason);
    recorded.standardRecords = session.game().records().best(Difficulty::Standard);
    recorded.gentleRecords = session.game().records().best(Difficulty::Gentle);
    return recorded;
}
} // namespace

TEST(GentleGameTest, AGentleGameIsRecordedAsGentleAndItsReplayPlaysGentleWhateverTheSettings)
{
    const Recorded recorded = recordAGentleGame();
    const Replay& replay = recorded.replay;
    EXPECT_EQ(replay.header.difficulty, Difficulty::Gentle);
    EXPECT_EQ(replay.header.end, RunEnd::ShipDestroyed);
    // An idle ship lasts 28 s in Standard; twice that in Gentle.
    EXPECT_GE(replay.summary.secondsSurvived, 45u);
    EXPECT_EQ(recorded.gentleRecords.seconds, static_cast<int>(replay.summary.secondsSurvived));
    EXPECT_EQ(recorded.standardRecords.seconds, 0) << "a Gentle run raises Gentle's records alone";

    Replay asStandard = replay;
    asStandard.header.difficulty = Difficulty::Standard;
    const struct
    {
        const char* what;
        const Replay& replay;
        bool passes;
    } cases[] = {{"as recorded", replay, true}, {"played in Standard", asStandard, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Session watcher(Difficulty::Standard);
        EXPECT_EQ(watcher.watch(c.replay), c.replay.header.difficulty);
        const ReplayPlayback& playback = watcher.game().playback();
        if (c.passes)
        {
            EXPECT_EQ(playback.played(), c.replay.header.steps);
            EXPECT_EQ(playback.checkedDigests(), c.replay.digests.size());
            EXPECT_EQ(playback.firstDifferentSecond(), 0u) << "the replay parts from its game";
        }
        else
        {
            // Its ship, hit harder, goes down sooner, and that game ends before the replay's steps do.
            EXPECT_GT(playback.firstDifferentSecond(), 0u) << "the difficulty made no difference";
        }
    }
}
