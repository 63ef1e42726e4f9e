#include "support/GameHarness.hpp"

#include "Controls/Bindings.hpp"
#include "Menus/ControlsScreen.hpp"
#include "Menus/MenuLayout.hpp"
#include "Menus/MenuScene.hpp"
#include "Scene/GameScene.hpp"

#include <kobal/System/Input.hpp>
#include <kobal/System/SceneManager.hpp>
#include <kobal/System/Settings.hpp>
#include <kobal/System/Window.hpp>

#include <json/json.h>

#include <sstream>
#include <string>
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
    /// Walks the highlight down to `element`, the first press showing it; on the settings screen, E first
    /// turns to the page of a row.
    void focusOn(int element)
    {
        const bool row =
            menu().submenu() == MenuScene::Submenu::Settings && element < MenuLayout::SettingsRows;
        for (int guard = 0;
             row && guard < MenuLayout::SettingsPages && menu().settingsPage() != MenuLayout::pageOf(element);
             ++guard)
            tap(Key::E);
        for (int guard = 0; guard < 16 && menu().focus() != element; ++guard)
            tap(Key::Down);
        ASSERT_EQ(menu().focus(), element);
    }
    void openSettings()
    {
        focusOn(mainItemIndex("Settings"));
        tap(Key::Return);
        ASSERT_EQ(menu().submenu(), MenuScene::Submenu::Settings);
        waitForScreen();
    }
    void apply()
    {
        for (int guard = 0; guard < 16 && menu().focus() != MenuLayout::ApplyElement; ++guard)
            tap(Key::Tab);
        tap(Key::Return);
        ASSERT_EQ(menu().submenu(), MenuScene::Submenu::Main);
    }
    static Json::Value savedSettings()
    {
        std::istringstream text(test::readText(kb::Settings::fileName));
        Json::Value root;
        EXPECT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), text, &root, nullptr));
        return root;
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

// The credits' one item, Back, shows the highlight at the first key and leaves by Enter, as by Escape.
TEST_F(MenuKeyboardTest, TheCreditsLeaveByTheirBackItem)
{
    for (const Key leave : {Key::Return, Key::Escape})
    {
        focusOn(mainItemIndex("Credits"));
        tap(Key::Return);
        ASSERT_EQ(menu().submenu(), MenuScene::Submenu::Credits);
        waitForScreen();
        tap(Key::Down);
        EXPECT_EQ(menu().focus(), 0) << "the highlight is on Back";
        tap(leave);
        EXPECT_EQ(menu().submenu(), MenuScene::Submenu::Main);
        EXPECT_EQ(menu().focus(), mainItemIndex("Credits")) << "back on the item that opened them";
        waitForScreen();
    }
}

// Q and E, PageUp and PageDown turn the pages round both ends; Up from a page's first row reaches the
// tabs, where Left and Right turn them too.
TEST_F(MenuKeyboardTest, TheKeysTurnTheSettingsPages)
{
    openSettings();
    std::vector<int> pages;
    for (const Key key : {Key::E, Key::E, Key::Q, Key::PageDown, Key::PageDown, Key::PageDown, Key::PageUp})
    {
        tap(key);
        pages.push_back(menu().settingsPage());
    }
    EXPECT_EQ(pages, (std::vector<int>{MenuLayout::SoundPage, MenuLayout::GamePage, MenuLayout::SoundPage,
                                       MenuLayout::GamePage, MenuLayout::ControlsPage, MenuLayout::VideoPage,
                                       MenuLayout::ControlsPage}));
    EXPECT_EQ(menu().focus(), MenuLayout::ControlsRow) << "the highlight on the shown page's first row";

    tap(Key::Up);
    ASSERT_EQ(menu().focus(), MenuLayout::TabsElement);
    tap(Key::Right);
    EXPECT_EQ(menu().settingsPage(), MenuLayout::VideoPage);
    tap(Key::Right);
    tap(Key::Left);
    tap(Key::Left);
    EXPECT_EQ(menu().settingsPage(), MenuLayout::ControlsPage);
    EXPECT_EQ(menu().submenu(), MenuScene::Submenu::Settings) << "turning a page opens nothing";
    tap(Key::Down);
    EXPECT_EQ(menu().focus(), MenuLayout::ControlsRow);
}

// The volumes step by 2.5 with Left and Right on their page, and Apply keeps them in the settings file.
TEST_F(MenuKeyboardTest, AVolumeChangedByTheArrowsIsSavedByApply)
{
    openSettings();
    focusOn(MenuLayout::MusicRow);
    for (const Key key : {Key::Right, Key::Right, Key::Right})
        tap(key);
    focusOn(MenuLayout::SoundRow);
    tap(Key::Left);
    tap(Key::Left);
    EXPECT_EQ(menu().settingsValueText(MenuLayout::MusicRow), "67.5 %");
    EXPECT_EQ(menu().settingsValueText(MenuLayout::SoundRow), "65 %");
    apply();
    const Json::Value saved = savedSettings();
    EXPECT_DOUBLE_EQ(saved["volume"]["music"].asDouble(), 67.5);
    EXPECT_DOUBLE_EQ(saved["volume"]["sound"].asDouble(), 65.0);
}

// Vertical sync and the screen effects wait for Apply, which saves them and tells the window that stays
// open: unsynced, it is held to the display's rate by a frame limit; synced again, the limit goes.
TEST_F(MenuKeyboardTest, VerticalSyncAndTheScreenEffectsAreAppliedToTheOpenWindowAndSaved)
{
    const sf::RenderWindow* window = kb::Window::m_window.get();
    ASSERT_TRUE(kb::Window::verticalSync);
    openSettings();
    focusOn(MenuLayout::VsyncRow);
    tap(Key::Return);
    focusOn(MenuLayout::ScreenEffectsRow);
    tap(Key::Right);
    EXPECT_EQ(menu().settingsValueText(MenuLayout::VsyncRow), "Off");
    EXPECT_EQ(menu().settingsValueText(MenuLayout::ScreenEffectsRow), "Off");
    EXPECT_TRUE(kb::Window::verticalSync) << "nothing changes before Apply";
    EXPECT_TRUE(kb::Settings::screenEffects());
    apply();
    EXPECT_FALSE(kb::Window::verticalSync);
    EXPECT_EQ(kb::Window::frameLimit, 60u);
    EXPECT_FALSE(kb::Settings::screenEffects());
    EXPECT_EQ(kb::Window::m_window.get(), window) << "the window is told, not opened anew";
    Json::Value saved = savedSettings();
    EXPECT_FALSE(saved["vsync"].asBool());
    EXPECT_FALSE(saved["screenEffects"].asBool());

    openSettings();
    focusOn(MenuLayout::VsyncRow);
    tap(Key::Left);
    focusOn(MenuLayout::ScreenEffectsRow);
    tap(Key::Return);
    tap(Key::Escape);
    EXPECT_FALSE(kb::Window::verticalSync) << "Escape keeps what is applied";
    EXPECT_FALSE(savedSettings()["screenEffects"].asBool());

    openSettings();
    focusOn(MenuLayout::VsyncRow);
    tap(Key::Left);
    focusOn(MenuLayout::ScreenEffectsRow);
    tap(Key::Return);
    apply();
    EXPECT_TRUE(kb::Window::verticalSync);
    EXPECT_EQ(kb::Window::frameLimit, 0u);
    EXPECT_TRUE(kb::Settings::screenEffects());
    saved = savedSettings();
    EXPECT_TRUE(saved["vsync"].asBool());
    EXPECT_TRUE(saved["screenEffects"].asBool());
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
