#include "support/GameHarness.hpp"

#include "Controls/Bindings.hpp"
#include "Menus/ControlsScreen.hpp"
#include "Menus/MenuLayout.hpp"
#include "Menus/MenuScene.hpp"
#include "Scene/GameScene.hpp"

#include <kobal/System/Input.hpp>
#include <kobal/System/SceneManager.hpp>
#include <kobal/System/Settings.hpp>

#include <vector>

using kb::SceneManager;
using Key = sf::Keyboard::Key;

namespace
{
/// A player with no mouse in reach and no pad: every screen by the keys alone.
class MenuKeyboardTest : public test::GameHarness
{
protected:
    MenuKeyboardTest() : GameHarness(R"({"volume": {"music": 60, "sound": 70}})") { frames(2); }

    void tap(Key key) { tapKey(key); }
    void shiftTab()
    {
        devices.pressKey(Key::LShift);
        tapKey(Key::Tab);
        devices.releaseKey(Key::LShift);
        frame();
    }
    /// Walks the highlight down to `element`, the first press showing it.
    void focusOn(int element)
    {
        for (int guard = 0; guard < 16 && menu().focus() != element; ++guard)
            tap(Key::Down);
        ASSERT_EQ(menu().focus(), element);
    }
    void waitForScreen() { steps(30); }
};

TEST_F(MenuKeyboardTest, TheArrowsWAndSAndTabWalkTheMainItemsAndEnterChooses)
{
    EXPECT_EQ(menu().focus(), -1) << "no highlight until a key moves it";
    std::vector<int> walked;
    for (const Key key : {Key::Down, Key::Down, Key::S, Key::Tab, Key::Tab, Key::Tab, Key::Up, Key::W})
    {
        tap(key);
        walked.push_back(menu().focus());
    }
    shiftTab();
    walked.push_back(menu().focus());
    EXPECT_EQ(walked, (std::vector<int>{0, 1, 2, 3, 4, 0, 4, 3, 2})) << "shown first, then walked and round";

    moveMouse(mainItemPoint(3));
    frame();
    EXPECT_EQ(menu().focus(), -1) << "the mouse takes over as soon as it moves";
    tap(Key::Up);
    EXPECT_EQ(menu().focus(), 2) << "the keys show it again where it was";
    tap(Key::Return);
    EXPECT_EQ(menu().submenu(), MenuScene::Submenu::Settings);
}

// The settings by the keys: a volume steps by 2.5 with Left and Right, a choice turns with Enter or Space,
// the controls screen rebinds, and Apply keeps it all.
TEST_F(MenuKeyboardTest, TheSettingsAndTheControlsWorkByTheKeysAlone)
{
    focusOn(2);
    tap(Key::Space);
    ASSERT_EQ(menu().submenu(), MenuScene::Submenu::Settings);
    waitForScreen();
    focusOn(MenuLayout::MusicRow);
    tap(Key::Right);
    tap(Key::Right);
    tap(Key::Left);
    EXPECT_FLOAT_EQ(menu().pendingSettings().musicVolume, 62.5f);
    focusOn(MenuLayout::ReduceFlashesRow);
    tap(Key::Return);
    EXPECT_TRUE(menu().pendingSettings().reduceFlashes);

    focusOn(MenuLayout::ControlsRow);
    tap(Key::Return);
    ASSERT_EQ(menu().submenu(), MenuScene::Submenu::Controls);
    waitForScreen();
    ASSERT_EQ(menu().focus(), 0)
        << "the keys point on: the highlight is on the first cell, the first thrust key";
    tap(Key::Return);
    ASSERT_TRUE(menu().controls().waiting());
    tap(Key::Up);
    EXPECT_FALSE(menu().controls().waiting());
    EXPECT_EQ(menu().controls().edited()[0].keys[0], Binding::key(Key::Up));
    tap(Key::Escape);
    EXPECT_EQ(menu().submenu(), MenuScene::Submenu::Settings);

    for (int guard = 0; guard < 16 && menu().focus() != MenuLayout::ApplyElement; ++guard)
        tap(Key::Tab);
    tap(Key::Return);
    EXPECT_EQ(menu().submenu(), MenuScene::Submenu::Main);
    EXPECT_FLOAT_EQ(kb::Settings::musicVolume(), 62.5f);
    EXPECT_TRUE(kb::Settings::reduceFlashes());
}

TEST_F(MenuKeyboardTest, AGameStartsPausesResumesAndRetiresByTheKeys)
{
    focusOn(0);
    tap(Key::Return);
    ASSERT_TRUE(game().isPlaying());
    run(2.f);
    tap(Key::Escape);
    ASSERT_TRUE(SceneManager::paused);
    focusOn(0);
    tap(Key::Space); // "Resume"
    EXPECT_FALSE(SceneManager::paused);
    run(1.f);
    tap(Key::Escape);
    focusOn(2);
    tap(Key::Return); // "Retire"
    EXPECT_FALSE(game().isPlaying());
    focusOn(4);
    tap(Key::Return); // "Quit"
    EXPECT_FALSE(SceneManager::running);
}
} // namespace
