// The game replays exactly from its seed and its input. One scripted game is played twice: drawn after
// every step in a 1280 x 720 window, and drawn seven times a second in a 1024 x 768 one. What is drawn,
// how often and how large must never reach the game, so the state digests after every second agree.
// ORVANE_REPLAY_SECONDS sets the length of the game: 45 s by default, since on the virtual display's
// software renderer a drawn frame costs tens of milliseconds on two cores, and the suite runs everywhere.
#include "support/ScriptedGame.hpp"

#include <cstddef>
#include <cstdlib>

namespace
{
int playedSeconds()
{
    const char* text = std::getenv("ORVANE_REPLAY_SECONDS");
    const int seconds = text ? std::atoi(text) : 0;
    return seconds > 0 ? seconds : 45;
}

test::Playthrough playIn(sf::Vector2u windowSize, int framesPerSecond)
{
    test::ScriptedGame game(windowSize);
    return game.play(playedSeconds(), framesPerSecond);
}
} // namespace

TEST(DeterminismTest, TheSameGameDrawnAtAnotherRateInAnotherWindowPassesThroughTheSameStates)
{
    const test::Playthrough smooth = playIn({1280, 720}, 60);
    const test::Playthrough choppy = playIn({1024, 768}, 7);

    for (const test::Playthrough* run : {&smooth, &choppy})
    {
        EXPECT_GE(run->mostEnemies, 10);
        EXPECT_GE(run->furthestWave, 15);
        EXPECT_TRUE(run->paused);
        EXPECT_TRUE(run->lashed);
        EXPECT_TRUE(run->charged);
        EXPECT_TRUE(run->faded);
        EXPECT_TRUE(run->red) << "the stance never changed";
        EXPECT_TRUE(run->bossFought);
    }
    ASSERT_EQ(smooth.digests.size(), static_cast<std::size_t>(playedSeconds()));
    ASSERT_EQ(choppy.digests.size(), smooth.digests.size());
    for (std::size_t second = 0; second < smooth.digests.size(); ++second)
        ASSERT_EQ(smooth.digests[second], choppy.digests[second]) << "they part after " << second + 1 << " s";
}
