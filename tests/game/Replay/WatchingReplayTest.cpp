// Whoever watches a replay controls it through the whole game, from the keyboard or a gamepad: the speed,
// a pause, leaving for the main menu.
#include "Replay/ReplayFile.hpp"
#include "Scene/GameScene.hpp"
#include "support/GameHarness.hpp"

#include <kobal/System/Gamepad.hpp>
#include <kobal/System/SceneManager.hpp>

using kb::SceneManager;

namespace
{
// The Xbox-style numbering of data/controllers.kbl under the Linux driver.
constexpr unsigned ButtonB = 1, LeftShoulder = 4, RightShoulder = 5, ButtonStart = 7;

class WatchingReplayTest : public test::GameHarness
{
protected:
    WatchingReplayTest()
    {
        kb::Gamepad::loadLayouts("data/controllers.kbl", "linux");
        devices.connectPad(0);
        Replay replay;
        const RecordingGame running = runningGame();
        replay.header.gameVersion = running.version;
        replay.header.dataHash = running.dataHash;
        replay.header.steps = 6000;
        replay.actions.resize(6000);
        game().watchReplay(replay);
        frame();
    }

    void pressPad(unsigned button)
    {
        devices.pressPadButton(0, button);
        frame();
        devices.releasePadButton(0, button);
        frame();
    }

    /// The loop's own frame, `seconds` after the last one on the wall clock.
    void loopFrameAfter(float seconds)
    {
        test::ManualTime::advanceWall(sf::seconds(seconds));
        manager.frame();
    }
};

TEST_F(WatchingReplayTest, TheKeysPauseChooseTheSpeedAndLeave)
{
    tapKey(sf::Keyboard::Space);
    EXPECT_EQ(SceneManager::speed, 0.f);
    tapKey(sf::Keyboard::Num4);
    tapKey(sf::Keyboard::Space);
    EXPECT_EQ(SceneManager::speed, 4.f);
    tapKey(sf::Keyboard::Left);
    EXPECT_EQ(SceneManager::speed, 2.f);
    tapKey(sf::Keyboard::Escape);
    EXPECT_FALSE(game().isPlaying());
    EXPECT_TRUE(SceneManager::overlayActive) << "the main menu shows";
    EXPECT_EQ(SceneManager::speed, 1.f) << "the game plays at its own pace again";
}

TEST_F(WatchingReplayTest, TheGamepadPausesChoosesTheSpeedAndLeaves)
{
    pressPad(ButtonStart);
    EXPECT_EQ(SceneManager::speed, 0.f);
    pressPad(RightShoulder);
    pressPad(RightShoulder);
    pressPad(RightShoulder);
    pressPad(ButtonStart);
    EXPECT_EQ(SceneManager::speed, 4.f);
    pressPad(LeftShoulder);
    EXPECT_EQ(SceneManager::speed, 2.f);
    pressPad(ButtonB);
    EXPECT_FALSE(game().isPlaying());
    EXPECT_EQ(SceneManager::speed, 1.f);
}

// In the loop's own frames the replay goes as fast as chosen, and a pause holds it wherever it is.
TEST_F(WatchingReplayTest, TheLoopStepsTheReplayAtTheChosenSpeed)
{
    const struct
    {
        sf::Keyboard::Key key;
        std::uint32_t steps; ///< in the frames of 0.1 s
    } speeds[] = {{sf::Keyboard::Num1, 6}, {sf::Keyboard::Num2, 12}, {sf::Keyboard::Num4, 24}};
    for (const auto& speed : speeds)
    {
        tapKey(speed.key);
        loopFrameAfter(0.f); // the frame clock starts from here
        const std::uint32_t before = game().playback().played();
        loopFrameAfter(0.05f);
        loopFrameAfter(0.05f);
        EXPECT_NEAR(game().playback().played() - before, speed.steps, 1u);
    }
    tapKey(sf::Keyboard::Space);
    const std::uint32_t at = game().playback().played();
    loopFrameAfter(0.05f);
    loopFrameAfter(0.05f);
    EXPECT_EQ(game().playback().played(), at);
    EXPECT_TRUE(game().isPlaying());
}
} // namespace
