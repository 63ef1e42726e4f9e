#include "Menus/MenuScene.hpp"
#include "Scene/GameScene.hpp"
#include "support/GameHarness.hpp"

#include <kobal/System/SceneManager.hpp>

using kb::SceneManager;
using Key = sf::Keyboard::Key;

namespace
{
// Pause moved to P: the game pauses and resumes with it, Escape no longer pauses but still leaves the
// pause menu, as every menu's way back.
class ReboundPauseTest : public test::GameHarness
{
protected:
    ReboundPauseTest() : GameHarness(R"({"controls": {"pause": ["P", "Pad:Start"]}})") {}
};

TEST_F(ReboundPauseTest, TheNewKeyPausesAndResumesAndEscapeStillLeavesThePauseMenu)
{
    frames(2);
    clickAt(mainItemPoint(0));
    ASSERT_TRUE(game().isPlaying());
    run(1.f);

    tapKey(Key::Escape);
    EXPECT_FALSE(SceneManager::paused) << "Escape is no longer the pause";
    tapKey(Key::P);
    ASSERT_TRUE(SceneManager::paused);
    EXPECT_TRUE(menu().pauseMode());
    tapKey(Key::P);
    EXPECT_FALSE(SceneManager::paused) << "the pause control resumes";
    EXPECT_TRUE(game().isPlaying());

    tapKey(Key::P);
    ASSERT_TRUE(SceneManager::paused);
    tapKey(Key::Escape);
    EXPECT_FALSE(SceneManager::paused) << "the menu's way back resumes";
    EXPECT_TRUE(game().isPlaying());
}
} // namespace
