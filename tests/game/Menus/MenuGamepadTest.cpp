/*
 * Works the menus, the pause and the game-over screen with a scripted gamepad and checks the
 * highlight, the screen shown and the settings after each push. The fixture loads the pad layout
 * first and then connects pad 0; press() and dpad() spend one frame with the control held and one
 * with it let go, and focusOn() is built on them. After opening a screen, the tests mostly let it
 * fade in with waitForScreen() before they go on. Settings are looked at in three places: pending
 * on the screen, applied by the menu, and in effect in kb::Settings.
 */
#include "Menus/GameOverMenu.hpp"
#include "Menus/MenuScene.hpp"
#include "Player/PlayerBullet.hpp"
#include "Player/PlayerEntity.hpp"
#include "Scene/GameScene.hpp"
#include "Shared/Preferences.hpp"
#include "support/GameHarness.hpp"
#include "support/PlayerProbes.hpp"

#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/Gamepad.hpp>
#include <kobal/System/Input.hpp>
#include <kobal/System/Settings.hpp>

#include <ostream>
#include <string>
#include <vector>

using kb::SceneManager;
using sf::Joystick;

namespace
{
// The Xbox-style numbering of data/controllers.kbl under the Linux driver: these tests script the pad that
// way on every platform (the Windows numbering has tests of its own, GamepadPlatformsTest).
constexpr unsigned ButtonA = 0, ButtonB = 1, ButtonLB = 4, ButtonRB = 5, ButtonStart = 7;

class MenuGamepadTest : public test::GameHarness
{
protected:
    // The volumes of 60 and 70 are the starting point for the sums in the tests below, and
    // "fullscreen" 0 is the windowed mode they begin in.
    MenuGamepadTest()
        : GameHarness(R"({ "fullscreen": 0, "resolution": { "full": [1920, 1080], "window": [1280, 720] },
                          "volume": { "music": 60, "sound": 70 } })")
    {
        frames(2);
        kb::Gamepad::loadLayouts("data/controllers.kbl",
                                 "linux"); // over the platform's, which the game loaded
        // The pad is connected after the layout is in place, so it is read with the numbering that
        // the button constants use.
        devices.connectPad(0);
        frame();
    }

    void press(unsigned button)
    {
        // Held for one frame and released for another, so that two presses in a row are seen as
        // two and not as one long one.
        devices.pressPadButton(0, button);
        frame();
        devices.releasePadButton(0, button);
        frame();
    }

    /// A push of the D-pad: -1 up or left, 1 down or right.
    void dpad(Joystick::Axis axis, int direction)
    {
        // SFML axes run from -100 to 100, so this is a full push. The return to 0 lets the next
        // push count as a new one.
        devices.movePadAxis(0, axis, 100.f * static_cast<float>(direction));
        frame();
        devices.movePadAxis(0, axis, 0.f);
        frame();
    }
    void down() { dpad(Joystick::PovY, 1); }
    void up() { dpad(Joystick::PovY, -1); }

    /// Walks the highlight to `element` from wherever it is, going down; on the settings screen, the
    /// right shoulder first turns to the page of a row.
    void focusOn(int element)
    {
        if (menu().focus() < 0)
            down(); // the first touch shows the highlight
        // Elements from SettingsRows upwards, such as Cancel and Apply, are reached from whichever
        // page is open, so only a row needs its page turned to first.
        const bool row =
            menu().submenu() == MenuScene::Submenu::Settings && element < MenuLayout::SettingsRows;
        // One turn of the shoulder per page is enough to come round to the right one. The limit
        // makes a page that is not found fail at the end instead of looping forever.
        for (int guard = 0;
             row && guard < MenuLayout::SettingsPages && menu().settingsPage() != MenuLayout::pageOf(element);
             ++guard)
            press(ButtonRB);
        // Going down wraps round at the end, so an element above the highlight is reached as well,
        // within eight pushes.
        for (int guard = 0; guard < 8 && menu().focus() != element; ++guard)
            down();
        ASSERT_EQ(menu().focus(), element);
    }

    void waitForScreen()
    {
        steps(30); // a screen fades in
    }
};

TEST_F(MenuGamepadTest, TheHighlightWalksTheMainItemsInOrderWithTheHoverSound)
{
    kb::SoundAsset* select = kb::AssetManager::getSound("menu_select");
    EXPECT_EQ(menu().focus(), -1) << "the mouse points until the pad is used";
    std::vector<int> walked;
    std::vector<std::size_t> sounds;
    for (int i = 0; i < 6; ++i)
    {
        // Clears the sounds of the push before, so that the count read below belongs to this push
        // alone.
        select->stopAll();
        frame(); // the stopped instances are forgotten at the start of the step
        // Read in the frame of the push: a short sound may have ended by the next.
        devices.movePadAxis(0, Joystick::PovY, 100.f);
        frame();
        walked.push_back(menu().focus());
        sounds.push_back(select->instanceCount());
        devices.movePadAxis(0, Joystick::PovY, 0.f);
        frame();
    }
    EXPECT_EQ(walked, (std::vector<int>{0, 1, 2, 3, 4, 0})) << "shown first, then down and round";
    EXPECT_EQ(sounds, (std::vector<std::size_t>{1, 1, 1, 1, 1, 1})) << "the hover sound, once per item";
    // The walk ended on item 0, so two pushes up go round to 4 and then to 3.
    up();
    up();
    EXPECT_EQ(menu().focus(), 3);

    moveMouse(mainItemPoint(2));
    frame();
    EXPECT_EQ(menu().focus(), -1) << "the mouse takes over as soon as it moves";
}

TEST_F(MenuGamepadTest, SouthChoosesEastBacksOutAndNeverQuitsFromTheMainMenu)
{
    focusOn(2);
    press(ButtonA);
    ASSERT_EQ(menu().submenu(), MenuScene::Submenu::Settings);
    waitForScreen();
    press(ButtonB);
    EXPECT_EQ(menu().submenu(), MenuScene::Submenu::Main);

    waitForScreen();
    focusOn(3);
    press(ButtonA);
    ASSERT_EQ(menu().submenu(), MenuScene::Submenu::Credits);
    waitForScreen();
    // On the credits South goes back too, as there is nothing to choose; the settings above were
    // left with East.
    press(ButtonA);
    EXPECT_EQ(menu().submenu(), MenuScene::Submenu::Main);

    press(ButtonB);
    press(ButtonStart);
    EXPECT_TRUE(SceneManager::running) << "B and Start do not quit; \"Quit\" does";
    // Comes last because choosing this item ends the main loop's running state.
    focusOn(4);
    press(ButtonA);
    EXPECT_FALSE(SceneManager::running);
}

// One long walk through all four pages. The edits pile up on purpose, so that the single Apply at
// the end can be checked against all of them.
TEST_F(MenuGamepadTest, TheSettingsWalkRowsCancelAndApplyLeftAndRightChangeEachValue)
{
    focusOn(2);
    press(ButtonA);
    waitForScreen();
    EXPECT_EQ(menu().focus(), 0) << "a new screen starts at its first element";
    EXPECT_EQ(menu().settingsPage(), MenuLayout::VideoPage);

    const sf::Vector2u window = menu().pendingSettings().windowResolution;
    dpad(Joystick::PovX, 1);
    EXPECT_NE(menu().pendingSettings().windowResolution, window) << "right steps the resolution";
    dpad(Joystick::PovX, -1);
    EXPECT_EQ(menu().pendingSettings().windowResolution, window);

    // The highlight is now on the screen mode. Three pushes to the right go round its three
    // values, from windowed through fullscreen back to windowed, so this row ends unchanged.
    down();
    dpad(Joystick::PovX, 1);
    EXPECT_EQ(menu().pendingSettings().screenMode, ScreenMode::Fullscreen);
    dpad(Joystick::PovX, 1);
    dpad(Joystick::PovX, 1);
    EXPECT_EQ(menu().pendingSettings().screenMode, ScreenMode::Windowed) << "round the three modes";
    down();
    dpad(Joystick::PovX, -1);
    EXPECT_FALSE(menu().pendingSettings().vsync);
    down();
    press(ButtonA);
    EXPECT_FALSE(menu().pendingSettings().screenEffects);
    down();
    dpad(Joystick::PovX, 1);
    EXPECT_TRUE(menu().pendingSettings().reduceFlashes);
    press(ButtonA);
    EXPECT_FALSE(menu().pendingSettings().reduceFlashes) << "South toggles too";
    // The third toggle leaves the value on, so that applying it makes a difference that can be
    // seen at the end.
    press(ButtonA);
    EXPECT_TRUE(menu().pendingSettings().reduceFlashes);
    // The pending value is on by now, but the one in effect must wait for Apply.
    EXPECT_FALSE(kb::Settings::reduceFlashes());

    press(ButtonRB);
    ASSERT_EQ(menu().settingsPage(), MenuLayout::SoundPage);
    EXPECT_EQ(menu().focus(), MenuLayout::MusicRow) << "the highlight goes to the new page's first row";
    dpad(Joystick::PovX, 1);
    dpad(Joystick::PovX, 1);
    // A push changes a volume by 2.5, so two of them take 60 to 65. The sound volume below goes
    // from 70 to 67.5 with one.
    EXPECT_FLOAT_EQ(menu().pendingSettings().musicVolume, 65.f);
    EXPECT_FLOAT_EQ(kb::Settings::musicVolume(), 65.f) << "heard at once";
    down();
    dpad(Joystick::PovX, -1);
    EXPECT_FLOAT_EQ(menu().pendingSettings().soundVolume, 67.5f);

    press(ButtonRB);
    ASSERT_EQ(menu().focus(), MenuLayout::ScreenShakeRow);
    dpad(Joystick::PovX, -1);
    dpad(Joystick::PovX, -1);
    dpad(Joystick::PovX, -1);
    // Three pushes of 5 take the shake from 100 to 85.
    EXPECT_FLOAT_EQ(menu().pendingSettings().screenShake, 85.f) << "in steps of 5 %";
    EXPECT_FLOAT_EQ(kb::Settings::screenShake(), 100.f) << "the shake takes effect once applied";
    down();
    press(ButtonA);
    EXPECT_FALSE(menu().pendingSettings().hints);
    down();
    dpad(Joystick::PovX, -1);
    EXPECT_FALSE(menu().pendingSettings().runLine);
    down();
    dpad(Joystick::PovX, 1);
    EXPECT_EQ(menu().pendingSettings().difficulty, Difficulty::Gentle);

    press(ButtonRB);
    EXPECT_EQ(menu().focus(), MenuLayout::ControlsRow);
    // A push sideways on this row must do nothing; only South opens the controls screen.
    dpad(Joystick::PovX, 1);
    EXPECT_EQ(menu().submenu(), MenuScene::Submenu::Settings) << "left and right do not open the controls";
    down();
    EXPECT_EQ(menu().focus(), MenuLayout::CancelElement);
    down();
    EXPECT_EQ(menu().focus(), MenuLayout::ApplyElement);
    press(ButtonA);
    EXPECT_EQ(menu().submenu(), MenuScene::Submenu::Main);
    EXPECT_FLOAT_EQ(menu().appliedSettings().musicVolume, 65.f);
    EXPECT_FLOAT_EQ(menu().appliedSettings().soundVolume, 67.5f);
    EXPECT_FLOAT_EQ(kb::Settings::screenShake(), 85.f);
    EXPECT_TRUE(kb::Settings::reduceFlashes());
    EXPECT_FALSE(kb::Settings::vsync());
    EXPECT_FALSE(kb::Settings::screenEffects());
    EXPECT_FALSE(preferences::hintsOn());
    EXPECT_FALSE(preferences::runLineShown());
    EXPECT_EQ(preferences::difficulty(), Difficulty::Gentle);
}

// The shoulders turn the pages round both ends; up from a page's first row reaches the tabs, where left
// and right turn the page and the highlight stays; down goes back to the page's first row.
TEST_F(MenuGamepadTest, TheShouldersAndTheRowOfTabsTurnTheSettingsPages)
{
    focusOn(mainItemIndex("Settings"));
    press(ButtonA);
    waitForScreen();
    // The first page is open, so one turn to the left goes round to the last.
    press(ButtonLB);
    EXPECT_EQ(menu().settingsPage(), MenuLayout::ControlsPage) << "from the first page round to the last";
    EXPECT_EQ(menu().focus(), MenuLayout::ControlsRow);
    press(ButtonRB);
    EXPECT_EQ(menu().settingsPage(), MenuLayout::VideoPage);

    up();
    EXPECT_EQ(menu().focus(), MenuLayout::TabsElement);
    std::vector<int> pages;
    // From the video page the pushes lead to sound, game, back to sound, video, and then round the
    // end to controls.
    for (const int direction : {1, 1, -1, -1, -1})
    {
        dpad(Joystick::PovX, direction);
        pages.push_back(menu().settingsPage());
    }
    EXPECT_EQ(pages, (std::vector<int>{MenuLayout::SoundPage, MenuLayout::GamePage, MenuLayout::SoundPage,
                                       MenuLayout::VideoPage, MenuLayout::ControlsPage}));
    EXPECT_EQ(menu().focus(), MenuLayout::TabsElement);
    up();
    EXPECT_EQ(menu().focus(), MenuLayout::ApplyElement) << "round from the tabs to the last button";
    // The first push down goes round from Apply to the tabs, the second enters the page. The last
    // turn above left the controls page open, so its first row takes the highlight.
    down();
    down();
    EXPECT_EQ(menu().focus(), MenuLayout::ControlsRow);
    EXPECT_EQ(menu().submenu(), MenuScene::Submenu::Settings);
}

struct PadLeaveCase
{
    // Also becomes part of the test's name, so it may hold no spaces.
    const char* name;
    /// Leaves by South on the Cancel button rather than by East.
    bool byCancelButton;
};

void PrintTo(const PadLeaveCase& leave, std::ostream* out)
{
    *out << leave.name;
}

class MenuGamepadLeaveSettingsTest : public MenuGamepadTest,
                                     public ::testing::WithParamInterface<PadLeaveCase>
{
};

// The pad's ways out without applying put back what the screen was opened with: the volumes heard while
// editing as well as the rows that wait for Apply.
TEST_P(MenuGamepadLeaveSettingsTest, LeavingWithoutApplyingRestoresTheHeardVolumesAndEveryRow)
{
    focusOn(2);
    press(ButtonA);
    waitForScreen();
    // A copy taken before the edits, to compare with after leaving.
    const SettingsState opened = menu().appliedSettings();
    focusOn(MenuLayout::ScreenModeRow);
    dpad(Joystick::PovX, 1);
    focusOn(MenuLayout::MusicRow);
    dpad(Joystick::PovX, 1);
    focusOn(MenuLayout::SoundRow);
    dpad(Joystick::PovX, -1);
    // This row is back on the video page, so focusOn() turns right from sound through game and
    // controls to reach it.
    focusOn(MenuLayout::ReduceFlashesRow);
    press(ButtonA);
    ASSERT_FLOAT_EQ(kb::Settings::musicVolume(), 62.5f);
    ASSERT_FLOAT_EQ(kb::Settings::soundVolume(), 67.5f);
    // Makes sure that there is something to undo; without a pending edit the comparisons after
    // leaving would prove nothing.
    ASSERT_FALSE(menu().pendingSettings() == opened);

    // Both ways out lead to the same checks below.
    if (GetParam().byCancelButton)
    {
        focusOn(MenuLayout::CancelElement);
        press(ButtonA);
    }
    else
        press(ButtonB);
    EXPECT_EQ(menu().submenu(), MenuScene::Submenu::Main);
    EXPECT_FLOAT_EQ(kb::Settings::musicVolume(), 60.f);
    EXPECT_FLOAT_EQ(kb::Settings::soundVolume(), 70.f);
    EXPECT_TRUE(menu().pendingSettings() == opened);
    EXPECT_TRUE(menu().appliedSettings() == opened);
    EXPECT_FALSE(kb::Settings::reduceFlashes());
    // The value 0 is the mode from the fixture's settings; the edited screen mode was never put
    // into effect.
    EXPECT_EQ(kb::Settings::screenMode(), 0u) << "the window was not re-created";
}

INSTANTIATE_TEST_SUITE_P(Leaving, MenuGamepadLeaveSettingsTest,
                         ::testing::Values(PadLeaveCase{"East", false}, PadLeaveCase{"CancelButton", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuGamepadTest, TheControlsEntryOpensItsScreenAndEastComesBackToItWithTheEditsKept)
{
    focusOn(2);
    press(ButtonA);
    waitForScreen();
    dpad(Joystick::PovX, 1); // a new resolution, not yet applied
    // Taken after the edit, so it serves twice: the values must still equal it after the controls
    // screen and must differ from it after the settings are cancelled.
    const SettingsState edited = menu().pendingSettings();
    focusOn(MenuLayout::ControlsRow);
    press(ButtonA);
    ASSERT_EQ(menu().submenu(), MenuScene::Submenu::Controls);
    waitForScreen();

    press(ButtonB);
    EXPECT_EQ(menu().submenu(), MenuScene::Submenu::Settings);
    EXPECT_EQ(menu().focus(), MenuLayout::ControlsRow) << "the highlight is back where it was";
    EXPECT_EQ(menu().settingsPage(), MenuLayout::ControlsPage);
    EXPECT_TRUE(menu().pendingSettings() == edited) << "the controls screen neither applies nor cancels";
    // The first B only left the controls screen; this one leaves the settings.
    press(ButtonB);
    EXPECT_EQ(menu().submenu(), MenuScene::Submenu::Main);
    EXPECT_FALSE(menu().pendingSettings() == edited) << "B on the settings cancels";
}

TEST_F(MenuGamepadTest, StartPausesTheGameAndResumesItAsDoesBInThePauseMenu)
{
    focusOn(0);
    press(ButtonA);
    ASSERT_TRUE(game().isPlaying());
    run(3.f);
    press(ButtonStart);
    EXPECT_TRUE(SceneManager::paused);
    EXPECT_TRUE(menu().pauseMode());
    // Start works both ways. The game is paused a second time below so that B can be tried as the
    // other way to resume.
    press(ButtonStart);
    EXPECT_FALSE(SceneManager::paused);
    press(ButtonStart);
    ASSERT_TRUE(SceneManager::paused);
    press(ButtonB);
    EXPECT_FALSE(SceneManager::paused);
}

TEST_F(MenuGamepadTest, APadComingAndGoingMidGameLeavesTheKeysAndTheMouseWorking)
{
    // Takes away the fixture's pad, so the game is started with the mouse alone.
    devices.disconnectPad(0);
    frame();
    clickAt(mainItemPoint(0));
    ASSERT_TRUE(game().isPlaying());
    run(3.f); // the ship materialises

    // The new pad comes in as number 1, not as the 0 used so far, so the game has to accept a pad
    // in another place.
    devices.connectPad(1);
    devices.movePadAxis(1, Joystick::X, 100.f);
    run(0.5f);
    EXPECT_GT(test::velocityOf(player()).x, 1.f) << "the new pad flies the ship";
    // The pad goes while its stick is still pushed fully to the right, so that a leftover push
    // would show.
    devices.disconnectPad(1);
    run(0.5f);

    devices.movePadAxis(1, Joystick::X, 0.f); // a lost pad's last state counts for nothing
    devices.pressKey(sf::Keyboard::W);
    run(0.5f);
    devices.releaseKey(sf::Keyboard::W);
    // The y axis points down the screen, so flying up gives a negative speed.
    EXPECT_LT(test::velocityOf(player()).y, -1.f) << "the keys fly it";
    EXPECT_EQ(kb::Input::pointer(), kb::Input::Pointer::Mouse);

    const std::size_t before = countOf<PlayerBullet>();
    moveMouse({900.f, 300.f});
    holdButton(sf::Mouse::Left);
    run(0.5f);
    releaseButton(sf::Mouse::Left);
    EXPECT_GT(countOf<PlayerBullet>(), before) << "the mouse fires";
}
} // namespace

namespace
{
TEST_F(MenuGamepadTest, OnTheGameOverScreenTheDpadMovesBetweenTheChoicesAndSouthTakesOne)
{
    focusOn(0);
    press(ButtonA); // "New game"
    ASSERT_TRUE(game().isPlaying());
    steps(120);
    player().m_energy = 0.f;
    // The D-pad and South count only once the screen is armed, so the wait covers ArmSeconds at 60
    // frames a second and 5 frames more.
    frames(static_cast<int>(GameOverMenu::ArmSeconds * 60.f) + 5);
    ASSERT_TRUE(player().m_dead);
    EXPECT_EQ(game().gameOverMenu().focus(), 0) << "Play again, at first";
    dpad(Joystick::PovX, 1);
    EXPECT_EQ(game().gameOverMenu().focus(), 1);
    // Up moves back to the previous choice, as a push to the left would: both axes of the D-pad
    // work on this row.
    dpad(Joystick::PovY, -1);
    EXPECT_EQ(game().gameOverMenu().focus(), 0);
    press(ButtonA);
    EXPECT_TRUE(game().isPlaying());
    // The old ship had been destroyed, so a living one shows that the game really started again
    // and did not merely stay on the screen.
    EXPECT_FALSE(player().m_dead) << "a new game began";
}
} // namespace
