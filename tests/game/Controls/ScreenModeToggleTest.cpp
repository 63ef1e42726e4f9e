/*
 * Plays the game through simulated key presses, clicks and focus changes, and checks what a switch
 * between window and fullscreen by F11 or Alt+Enter changes and what it must leave alone. The base
 * fixture starts from a windowed settings file and holds the check that the saved file, the
 * window, the cursor and the menus agree on one mode. Suites built on it feed in press scripts,
 * switch during a game in flight and switch on the menu screens; single tests cover late focus,
 * pending edits and a file that cannot be written. The last suite starts in other modes, so it
 * builds on the harness directly.
 */
#include "support/GameHarness.hpp"
#include "support/PlayerProbes.hpp"
#include "support/TempFolder.hpp"

#include "Menus/MenuScene.hpp"
#include "Player/PlayerEntity.hpp"
#include "Scene/GameScene.hpp"

#include <kobal/System/Settings.hpp>
#include <kobal/System/Window.hpp>

#include <json/json.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

using kb::SceneManager;

namespace
{
// A window of the harness's size, and fullscreen on the whole virtual display.
const char* const StartSettings = R"({ "fullscreen": 0,
    "resolution": { "full": [1920, 1080], "window": [1280, 720] },
    "volume": { "music": 60, "sound": 70 } })";

// Alt belongs to the press because Enter switches only together with it.
struct Press
{
    sf::Keyboard::Key key;
    bool alt;
};
const Press F11{sf::Keyboard::F11, false};
const Press AltEnter{sf::Keyboard::Enter, true};

class ScreenModeToggleTest : public test::GameHarness
{
protected:
    // Two frames run before any test body, so a test can click the main menu straight away.
    ScreenModeToggleTest() : GameHarness(StartSettings) { frames(2); }

    void tap(Press press) { tapKey(press.key, press.alt); }

    // A failed ASSERT returns from this helper only: the calling test records the failure and
    // still runs on.
    void startGame()
    {
        clickAt(mainItemPoint(0));
        ASSERT_TRUE(game().isPlaying());
    }

    // The item is found by its label, so the same call works in the main menu and over a paused
    // game.
    void openSettings()
    {
        clickAt(mainItemPoint("Settings"));
        frames(30); // the settings fade in
        ASSERT_EQ(menu().submenu(), MenuScene::Submenu::Settings);
    }

    // Reads the file from disk on every call, so it sees what a switch has really written and not
    // the settings in memory. A file without the entry would read as 0, as JsonCpp turns a null
    // value into 0.
    static unsigned savedScreenMode()
    {
        std::istringstream text(test::readText(kb::Settings::fileName));
        Json::Value root;
        Json::parseFromStream(Json::CharReaderBuilder(), text, &root, nullptr);
        return root["fullscreen"].asUInt();
    }

    // A changed handle is how the tests notice that a window was opened anew; an unchanged one
    // shows that the old window was kept.
    static sf::WindowHandle window() { return kb::Window::m_window->getSystemHandle(); }

    /// The window, the settings file and the menus all in `mode` (0 or 1).
    void expectScreenMode(unsigned mode) const
    {
        EXPECT_EQ(savedScreenMode(), mode);
        EXPECT_EQ(kb::Window::size(), mode == 1 ? sf::Vector2u(1920, 1080) : sf::Vector2u(1280, 720));
        EXPECT_FALSE(kb::Window::cursorVisible);
        // The cast relies on the menu's enumerators having the numbers of the settings file: 0 for
        // a window, 1 for fullscreen.
        EXPECT_EQ(static_cast<unsigned>(menu().appliedSettings().screenMode), mode);
    }
};
} // namespace

// --- Which presses switch -------------------------------------------------------------------------------

namespace
{
enum class Act
{
    Down,   ///< the key goes down: a press event
    Repeat, ///< another press event of a key held down
    Up,     ///< the key goes up: a release event
    Frame,
    LoseFocus,
    GainFocus,
};

// One step of a press script. The key and Alt keep their defaults for frames and focus changes,
// which don't read them.
struct KeyAct
{
    Act act;
    sf::Keyboard::Key key = sf::Keyboard::Unknown;
    bool alt = false;
};

KeyAct down(Press press)
{
    return {Act::Down, press.key, press.alt};
}
KeyAct repeat(Press press)
{
    return {Act::Repeat, press.key, press.alt};
}
// Alt is dropped here, since a release is passed on by its key alone.
KeyAct up(Press press)
{
    return {Act::Up, press.key};
}
const KeyAct Frame{Act::Frame};
const KeyAct LoseFocus{Act::LoseFocus};
const KeyAct GainFocus{Act::GainFocus};
const Press Enter{sf::Keyboard::Enter, false};

struct PressCase
{
    const char* name;
    std::vector<KeyAct> script;
    // Windows expected to open over the whole script; whether the number is odd or even also gives
    // the final mode.
    int switches;
};

void PrintTo(const PressCase& script, std::ostream* out)
{
    *out << script.name;
}

class ScreenModePressTest : public ScreenModeToggleTest, public ::testing::WithParamInterface<PressCase>
{
};
} // namespace

// Frame by frame, a switch shows as a window opened anew; the file holds the mode the count leads to.
TEST_P(ScreenModePressTest, EachNewPressSwitchesOnceAndNothingElseDoes)
{
    // Switches are counted at Frame steps only, and each adds at most one. Presses that should
    // count separately therefore need a Frame between them in the script.
    int switches = 0;
    sf::WindowHandle current = window();
    for (const KeyAct& act : GetParam().script)
    {
        switch (act.act)
        {
        case Act::Down:
            devices.pressKey(act.key, act.alt);
            break;
        case Act::Repeat:
            // Goes into the queue as a bare press event, with no pressKey, because the key is
            // already down from an earlier step.
            devices.queue(test::keyPressed(act.key, act.alt));
            break;
        case Act::Up:
            devices.releaseKey(act.key);
            break;
        case Act::Frame:
            frame();
            // Compared with the handle after the previous frame, not with the first one, so a
            // switch back to windowed counts as well.
            switches += window() != current ? 1 : 0;
            current = window();
            break;
        case Act::LoseFocus:
            setFocus(false);
            break;
        case Act::GainFocus:
            setFocus(true);
            break;
        }
    }
    EXPECT_EQ(switches, GetParam().switches);
    // Every script starts windowed, in mode 0: three switches end in 3 % 2 = 1, fullscreen, and
    // two end in 0, a window again.
    expectScreenMode(static_cast<unsigned>(switches % 2));
}

// EveryNewPress goes 0, 1, 0, 1 and so counts 3, although the release of F11 and the press of
// Alt+Enter share a frame. AltPressedWhileEnterRepeats counts 0, because Enter went down without
// Alt and a repeat is no new press. F11AndAltEnterHeldTogether counts 2: a key still held doesn't
// block the other one, and the repeats of both add nothing.
INSTANTIATE_TEST_SUITE_P(
    Presses, ScreenModePressTest,
    ::testing::Values(
        PressCase{"F11", {down(F11), Frame, up(F11), Frame}, 1},
        PressCase{"AltEnter", {down(AltEnter), Frame, up(AltEnter), Frame}, 1},
        PressCase{"EnterWithoutAlt", {down(Enter), Frame, up(Enter), Frame}, 0},
        PressCase{"EveryNewPress",
                  {down(F11), Frame, up(F11), down(AltEnter), Frame, up(AltEnter), Frame, down(F11), Frame,
                   up(F11), Frame},
                  3},
        // Repeats keep coming while the key is held, also to the window the press has opened.
        PressCase{"HeldF11",
                  {down(F11), Frame, repeat(F11), repeat(F11), Frame, repeat(F11), Frame, up(F11), Frame},
                  1},
        PressCase{
            "HeldAltEnter",
            {down(AltEnter), Frame, repeat(AltEnter), Frame, repeat(AltEnter), Frame, up(AltEnter), Frame},
            1},
        PressCase{"AltPressedWhileEnterRepeats", {down(Enter), Frame, repeat(AltEnter), Frame}, 0},
        PressCase{"F11AndAltEnterHeldTogether",
                  {down(F11), Frame, down(AltEnter), Frame, repeat(F11), repeat(AltEnter), Frame},
                  2},
        // The release of a key let go while the window had no focus never arrives.
        PressCase{"PressAfterALetGoUnseen",
                  {down(F11), Frame, LoseFocus, up(F11), Frame, GainFocus, Frame, down(F11), Frame},
                  2},
        PressCase{"HeldWhileTheFocusCameBack",
                  {down(F11), Frame, LoseFocus, Frame, GainFocus, repeat(F11), Frame},
                  1}),
    [](const auto& info) { return std::string(info.param.name); });

// --- A game in flight -----------------------------------------------------------------------------------

namespace
{
struct FlightCase
{
    const char* name;
    Press first;
    Press second;
    /// Steps until a window opened anew gets the focus; 0: it has it at once.
    int focusAfterSteps;
};

void PrintTo(const FlightCase& flight, std::ostream* out)
{
    *out << flight.name;
}

class ScreenModeFlightTest : public ScreenModeToggleTest, public ::testing::WithParamInterface<FlightCase>
{
};
} // namespace

// Each round takes a snapshot of the flight, switches, compares at once, then lets the game run on
// to show that it still moves.
TEST_P(ScreenModeFlightTest, SwitchingTwiceLosesNothingOfTheGame)
{
    startGame();
    devices.pressKey(sf::Keyboard::D); // held throughout
    run(2.5f);                         // the ship materialises and flies; the first wave arrives
    ASSERT_GE(game().waveCount(), 1);
    devices.newWindowsStartUnfocused = GetParam().focusAfterSteps > 0;

    unsigned mode = 0;
    for (const Press& press : {GetParam().first, GetParam().second})
    {
        const sf::Vector2f position = player().worldPosition();
        const b2Vec2 velocity = test::velocityOf(player());
        const int wave = game().waveCount();
        // With a ship at rest, the comparisons of velocity and position below would prove little.
        ASSERT_GT(velocity.Length(), 0.f);

        // The press alone, without a step: whatever the switch changes shows before the game moves on.
        devices.pressKey(press.key, press.alt);
        // Handles the queued press without advancing the game, which is why the position can be
        // compared for exact equality.
        manager.pumpEvents();
        mode = 1 - mode;
        expectScreenMode(mode);
        EXPECT_EQ(player().worldPosition(), position);
        EXPECT_FLOAT_EQ(test::velocityOf(player()).x, velocity.x);
        EXPECT_FLOAT_EQ(test::velocityOf(player()).y, velocity.y);
        EXPECT_EQ(game().waveCount(), wave);

        // Let go before the next round; otherwise a second F11 would be a key still held and not a
        // new press.
        devices.releaseKey(press.key);
        // With 0 steps the focus comes straight away; with 30 the game has to keep running without
        // it until then.
        steps(GetParam().focusAfterSteps);
        setFocus(true);
        run(0.5f);
        EXPECT_FALSE(SceneManager::paused) << "the new window's focus comes late, not lost";
        EXPECT_FALSE(SceneManager::overlayActive);
        EXPECT_TRUE(game().isPlaying());
        EXPECT_NE(player().worldPosition(), position) << "the ship flies on";
    }
    const int wave = game().waveCount();
    run(2.f);
    EXPECT_GT(game().waveCount(), wave) << "the waves go on";
}

INSTANTIATE_TEST_SUITE_P(Flights, ScreenModeFlightTest,
                         ::testing::Values(FlightCase{"F11Twice", F11, F11, 0},
                                           FlightCase{"AltEnterTwice", AltEnter, AltEnter, 0},
                                           FlightCase{"F11ThenAltEnter", F11, AltEnter, 0},
                                           FlightCase{"F11TwiceWithTheFocusLate", F11, F11, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

// Brackets the wait for the focus: the game still runs about one second after the switch and is
// paused by about three.
TEST_F(ScreenModeToggleTest, ANewWindowThatNeverGetsTheFocusPausesTheGameAfterAWhile)
{
    startGame();
    devices.newWindowsStartUnfocused = true;
    tap(F11);
    run(1.f);
    EXPECT_FALSE(SceneManager::paused);
    run(2.f);
    EXPECT_TRUE(SceneManager::paused) << "as on a desktop where another program has the focus";
    EXPECT_TRUE(menu().pauseMode());
}

// The patience for a new window ends with its first focus. Ten steps without it are tolerated, but
// after it has come a single step without focus is enough to pause.
TEST_F(ScreenModeToggleTest, OnceTheNewWindowHasTheFocusLosingItPausesAtOnce)
{
    startGame();
    devices.newWindowsStartUnfocused = true;
    tap(F11);
    steps(10);
    setFocus(true);
    step();
    setFocus(false);
    step();
    EXPECT_TRUE(SceneManager::paused);
}

// --- Every screen stays as it was -----------------------------------------------------------------------

namespace
{
enum class Screen
{
    MainMenu,
    Settings,
    Credits,
    PauseMenu,
    SettingsOverAPausedGame,
};

// The submenu and the pause state are expected both on reaching the screen and after each switch.
struct ScreenCase
{
    const char* name;
    Screen screen;
    MenuScene::Submenu submenu;
    bool paused;
};

void PrintTo(const ScreenCase& screen, std::ostream* out)
{
    *out << screen.name;
}

class ScreenModeScreenTest : public ScreenModeToggleTest, public ::testing::WithParamInterface<ScreenCase>
{
protected:
    // Starts from the main menu. SettingsOverAPausedGame takes both of the first two branches: it
    // starts and pauses a game, then opens the settings from the pause menu.
    void reach(Screen screen)
    {
        if (screen == Screen::PauseMenu || screen == Screen::SettingsOverAPausedGame)
        {
            startGame();
            run(2.5f); // a wave is out
            tapKey(sf::Keyboard::Escape);
        }
        if (screen == Screen::Settings || screen == Screen::SettingsOverAPausedGame)
            openSettings();
        if (screen == Screen::Credits)
        {
            clickAt(mainItemPoint("Credits"));
            frames(20);
        }
    }
};
} // namespace

TEST_P(ScreenModeScreenTest, BothSwitchesKeepTheScreenAndThePause)
{
    reach(GetParam().screen);
    ASSERT_EQ(menu().submenu(), GetParam().submenu);
    ASSERT_EQ(SceneManager::paused, GetParam().paused);
    const bool playing = game().isPlaying();
    const sf::Vector2f ship = player().worldPosition();
    const int wave = game().waveCount();
    // Paused or in the menus the game has no use for the focus: it must not matter when it comes.
    devices.newWindowsStartUnfocused = true;

    unsigned mode = 0;
    for (const Press& press : {F11, AltEnter})
    {
        tap(press);
        mode = 1 - mode;
        expectScreenMode(mode);
        setFocus(true);
        steps(150); // longer than a running game would wait for the focus
        EXPECT_EQ(menu().submenu(), GetParam().submenu);
        EXPECT_EQ(SceneManager::paused, GetParam().paused);
        EXPECT_EQ(menu().pauseMode(), GetParam().paused);
        // Holds for every screen in this suite, paused or not, whereas a game in flight has no
        // overlay.
        EXPECT_TRUE(SceneManager::overlayActive);
        EXPECT_EQ(game().isPlaying(), playing);
        // The ship and the wave are compared only for a paused game, the case in which they must
        // stand still.
        if (GetParam().paused)
        {
            EXPECT_EQ(player().worldPosition(), ship) << "the paused game stands still";
            EXPECT_EQ(game().waveCount(), wave);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenModeScreenTest,
    ::testing::Values(ScreenCase{"MainMenu", Screen::MainMenu, MenuScene::Submenu::Main, false},
                      ScreenCase{"Settings", Screen::Settings, MenuScene::Submenu::Settings, false},
                      ScreenCase{"Credits", Screen::Credits, MenuScene::Submenu::Credits, false},
                      ScreenCase{"PauseMenu", Screen::PauseMenu, MenuScene::Submenu::Main, true},
                      ScreenCase{"SettingsOverAPausedGame", Screen::SettingsOverAPausedGame,
                                 MenuScene::Submenu::Settings, true}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The settings screen --------------------------------------------------------------------------------

// The key is the latest choice of a mode, so the screen takes it; what else was edited stays pending.
TEST_F(ScreenModeToggleTest, AnOpenSettingsScreenShowsTheNewModeAndKeepsItsOtherEdits)
{
    openSettings();
    clickAt(settingsValuePoint(MenuLayout::ResolutionRow), sf::Mouse::Right); // 1280 x 720 -> 1024 x 768
    // The sound page has to be shown before its bar can be pressed, and the video page again
    // before its rows are used.
    showSettingsPage(MenuLayout::SoundPage);
    // A quarter along the bar is a volume of 25, well away from the 60 in the settings file, so a
    // lost edit would show.
    pressAt(settingsBarPoint(MenuLayout::MusicRow, 0.25f));
    release();
    showSettingsPage(MenuLayout::VideoPage);
    ASSERT_FLOAT_EQ(menu().pendingSettings().musicVolume, 25.f);

    tap(F11);
    EXPECT_EQ(menu().settingsValueText(MenuLayout::ScreenModeRow), "Fullscreen");
    // The row shows the resolution of the mode now chosen, so the edited 1024 x 768 is out of
    // sight here but still pending, and returns with the windowed mode.
    EXPECT_EQ(menu().settingsValueText(MenuLayout::ResolutionRow), "1920 x 1080");
    EXPECT_EQ(menu().pendingSettings().windowResolution, sf::Vector2u(1024, 768));
    EXPECT_FLOAT_EQ(menu().pendingSettings().musicVolume, 25.f);

    tap(AltEnter);
    EXPECT_EQ(menu().settingsValueText(MenuLayout::ScreenModeRow), "Windowed");
    EXPECT_EQ(menu().settingsValueText(MenuLayout::ResolutionRow), "1024 x 768");
    EXPECT_EQ(kb::Window::size(), sf::Vector2u(1280, 720)) << "the key takes the resolution in the settings";

    frames(5);
    clickAt(settingsButtonPoint(true));
    EXPECT_EQ(kb::Window::size(), sf::Vector2u(1024, 768)) << "Apply brings the kept edit";
    EXPECT_EQ(savedScreenMode(), 0u);
}

// If the switch changed only what the screen shows, Escape would bring back the windowed mode.
// Fullscreen is still there on reopening, so it counts as applied, and Apply then finds nothing to
// change.
TEST_F(ScreenModeToggleTest, TheNewModeIsTheAppliedOneForCancelAndApply)
{
    openSettings();
    tap(F11);
    tapKey(sf::Keyboard::Escape); // cancels: back to what is applied
    frames(30);
    openSettings();
    EXPECT_EQ(menu().settingsValueText(MenuLayout::ScreenModeRow), "Fullscreen");

    const sf::WindowHandle fullscreen = window();
    clickAt(settingsButtonPoint(true));
    EXPECT_EQ(window(), fullscreen) << "the mode in use needs no new window";
    expectScreenMode(1);
}

TEST_F(ScreenModeToggleTest, AnUnwritableSettingsFileIsReportedAndTheSwitchStillHappens)
{
    // The folder in this path doesn't exist, so opening the file for writing fails. The mode is
    // checked in memory below, since there is no saved file to read back.
    kb::Settings::fileName = folder.file("missing-folder/settings.cfg");
    tap(F11);
    EXPECT_EQ(reports.count("Unable to open settings file"), 1u);
    EXPECT_EQ(kb::Window::size(), sf::Vector2u(1920, 1080));
    EXPECT_EQ(kb::Settings::screenMode(), 1u) << "kept for the next save";
    EXPECT_EQ(menu().settingsValueText(MenuLayout::ScreenModeRow), "Fullscreen");
}

namespace
{
struct StartCase
{
    const char* name;
    unsigned fullscreen; ///< in the settings file the game starts with
    unsigned switchedTo;
};

void PrintTo(const StartCase& start, std::ostream* out)
{
    *out << start.name;
}

class ScreenModeStartTest : public test::GameHarness, public ::testing::WithParamInterface<StartCase>
{
protected:
    // GoogleTest sets the parameter before it constructs the fixture, so the mode can go into the
    // settings text the game starts with.
    ScreenModeStartTest()
        : GameHarness("{ \"fullscreen\": " + std::to_string(GetParam().fullscreen) +
                      ", \"resolution\": { \"full\": [1920, 1080], \"window\": [1280, 720] } }")
    {
        frames(2);
    }
};
} // namespace

// Full windowed is a kind of fullscreen, and an unknown mode opens as a window (see Game::configure).
TEST_P(ScreenModeStartTest, TheKeyLeavesEitherFullscreenForAWindowAndAWindowForFullscreen)
{
    tapKey(sf::Keyboard::F11);
    EXPECT_EQ(kb::Settings::screenMode(), GetParam().switchedTo);
    EXPECT_EQ(kb::Window::size(),
              GetParam().switchedTo == 1 ? sf::Vector2u(1920, 1080) : sf::Vector2u(1280, 720));
    EXPECT_EQ(static_cast<unsigned>(menu().appliedSettings().screenMode), GetParam().switchedTo);
}

// Mode 2 is left for a window, so it goes to 0. Mode 7 is unknown and has opened as a window, so
// the key takes it to 1.
INSTANTIATE_TEST_SUITE_P(Starts, ScreenModeStartTest,
                         ::testing::Values(StartCase{"FullWindowed", 2, 0}, StartCase{"Unknown", 7, 1}),
                         [](const auto& info) { return std::string(info.param.name); });
