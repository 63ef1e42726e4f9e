/*
 * Plays the controls screen through the whole game, with scripted keys, mouse and pad, and checks
 * what a player would find. A test opens the screen, chooses a cell, which then waits, and sends
 * the press for it; the result shows first in the screen's edited() table, and only after Apply in
 * Bindings::current(), the settings file and the ship. The base fixture holds the helpers for
 * this, and the parameterised suites built on it cover rebinding, swaps, waiting cells, refused
 * presses and ways out. Input takes effect only once a frame or step follows it.
 */
#include "Menus/ControlsScreen.hpp"
#include "Controls/Bindings.hpp"
#include "Menus/MenuScene.hpp"
#include "Player/PlayerBullet.hpp"
#include "Player/PlayerEntity.hpp"
#include "Player/PlayerLash.hpp"
#include "Scene/GameScene.hpp"
#include "support/GameHarness.hpp"
#include "support/PlayerProbes.hpp"
#include "support/ScriptedControls.hpp"

#include <kobal/Game/Components/Physics.hpp>
#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/Gamepad.hpp>
#include <kobal/System/Settings.hpp>

#include <json/json.h>

#include <initializer_list>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

using kb::PadButton;
using kb::SceneManager;
using Key = sf::Keyboard::Key;
using sf::Joystick;

// Failures name the control, not its bytes.
static void PrintTo(const Binding& binding, std::ostream* out)
{
    *out << (binding.bound() ? binding.name() : "none");
}

namespace
{
// Holds no "controls" entry, so the tests start from the default bindings; several of them compare
// with Bindings::defaults() before anything is applied.
const char* const SettingsFile =
    R"({ "fullscreen": 0, "resolution": { "full": [1920, 1080], "window": [1280, 720] },
                                       "volume": { "music": 60, "sound": 70 } })";

// Written as UTF-8 bytes because cellText() is compared with them as it stands, so a change of
// wording on the screen must be made here too.
const char* const KeyPrompt = "Press a key\xE2\x80\xA6";
const char* const PadPrompt = "Press a button\xE2\x80\xA6";
const char* const EmptyCell = "\xE2\x80\x93";

/// Where a pad control that is no numbered button lies: an axis of the pad's layout pushed one way.
Json::Value names(std::initializer_list<const char*> controls)
{
    // Builds an array of strings to compare with an action's entry in the settings file. Two
    // Json::Value arrays are equal only with the same length and order, so a missing, extra or
    // misplaced control fails the comparison.
    Json::Value array(Json::arrayValue);
    for (const char* control : controls)
        array.append(control);
    return array;
}

/// The whole game with a pad plugged in, numbered as the Linux driver numbers an Xbox-style pad.
class ControlsScreenTest : public test::GameHarness
{
protected:
    ControlsScreenTest() : GameHarness(SettingsFile)
    {
        frames(2);
        // The layouts come before the pad is plugged in, and the frame after it lets the game take
        // notice of the pad before a test begins.
        kb::Gamepad::loadLayouts("data/controllers.kbl", "linux"); // over the platform's
        devices.connectPad(0);
        frame();
    }

    const ControlsScreen& screen() const { return menu().controls(); }

    /// The settings, opened with a click, then the controls screen over them, both faded in.
    void openControls()
    {
        // The controls screen is opened by a call instead of a click, so this does not depend on
        // where its row lies in the settings. A failed ASSERT ends only this helper; the test that
        // called it goes on.
        clickAt(mainItemPoint("Settings"));
        frames(30);
        ASSERT_EQ(menu().submenu(), MenuScene::Submenu::Settings);
        menu().openControls();
        frames(30);
        ASSERT_EQ(menu().submenu(), MenuScene::Submenu::Controls);
    }

    // The middle of the cell in window coordinates. The table's rows follow Bindings::index(), the
    // same order in which the tables of bindings are stored.
    sf::Vector2f cellPoint(Action action, int column) const
    {
        const sf::FloatRect cell =
            menu().controlsLayout().cell(static_cast<int>(Bindings::index(action)), column, 1.f);
        return {cell.left + cell.width / 2.f, cell.top + cell.height / 2.f};
    }

    sf::Vector2f buttonPoint(int button) const
    {
        // The layout gives a button only an anchor, not a rectangle, so its text is measured with
        // the font and the middle of the result is taken.
        const ControlsLayout layout = menu().controlsLayout();
        const sf::FloatRect bounds =
            layout
                .text(*kb::AssetManager::getFont("powerchord")->get(), ControlsLayout::ButtonNames[button],
                      ControlsLayout::ButtonTextSize, 0.5f, layout.button(button, 1.f))
                .getGlobalBounds();
        return {bounds.left + bounds.width / 2.f, bounds.top + bounds.height / 2.f};
    }

    // Columns 0 and 1 are an action's two keys, 2 and 3 its two pad controls, so the remainder by
    // 2 is the slot: column 3 is pad[1]. The result refers into `table`, which must outlive it.
    static const Binding& cellOf(const Bindings::Table& table, Action action, int column)
    {
        const ActionBindings& bindings = table[Bindings::index(action)];
        return (ControlsLayout::isPadColumn(column) ? bindings.pad
                                                    : bindings.keys)[static_cast<std::size_t>(column % 2)];
    }
    // What the screen shows and may still be dropped; what the game uses is read with
    // cellOf(Bindings::current(), ...).
    const Binding& edited(Action action, int column) const
    {
        return cellOf(screen().edited(), action, column);
    }

    // Changes only the scripted device; the game learns of it in the next frame or step, so
    // callers must run one before they look.
    void hold(Binding control, bool down) { test::pushControl(devices, control, down); }

    /// Pressed in one frame, let go in the next.
    void tap(Binding control)
    {
        // Whole frames, because the menus take clicks while drawing and the other controls in the
        // steps; a step alone would lose a click.
        hold(control, true);
        frame();
        hold(control, false);
        frame();
    }

    /// The pad's highlight walked to `element` of the controls screen: down the rows, then across.
    void walkTo(int element)
    {
        const Binding down = Binding::pad(PadButton::DpadDown);
        if (menu().focus() < 0)
            tap(down); // the first touch shows the highlight
        // The buttons count as one more row below the last action, so a walk down the rows reaches
        // them like any other row.
        const bool button = element >= ControlsScreen::CellElements;
        const int row = button ? ActionCount : element / ControlsLayout::Columns;
        // The walk wraps from the buttons to the first row, so ActionCount + 1 moves pass every
        // row whatever the start. The guards end both loops when the highlight does not arrive,
        // and the assertion below then fails instead of the test hanging.
        for (int guard = 0; guard <= ActionCount && rowOfFocus() != row; ++guard)
            tap(down);
        for (int guard = 0; guard < ControlsLayout::Columns && menu().focus() != element; ++guard)
            tap(Binding::pad(PadButton::DpadRight));
        ASSERT_EQ(menu().focus(), element);
    }
    // Elements are numbered row by row, four cells to a row, with the buttons after them: 9 lies
    // in row 2. A focus of -1, no highlight, would come out as row 0, which is why walkTo() makes
    // the highlight show first.
    int rowOfFocus() const
    {
        return menu().focus() >= ControlsScreen::CellElements ? ActionCount
                                                              : menu().focus() / ControlsLayout::Columns;
    }

    /// Chooses an element of the controls screen with the pad (walk, then South) or with a click.
    void choose(int element, bool byPad)
    {
        // Both ways take the same element number. For the mouse it is split again: a number from
        // CellElements on is a button, a smaller one a cell, as 5 is row 1, column 1.
        if (byPad)
        {
            walkTo(element);
            tap(Binding::pad(PadButton::South));
        }
        else if (element >= ControlsScreen::CellElements)
            clickAt(buttonPoint(element - ControlsScreen::CellElements));
        else
            clickAt(cellPoint(static_cast<Action>(element / ControlsLayout::Columns),
                              element % ControlsLayout::Columns));
    }

    /// Chooses a cell with a click and presses `control` for it.
    void rebind(Action action, int column, Binding control)
    {
        // The assertions tell that the wait began and ended, not that the control was taken, since
        // a refused press can end the wait too; callers look at edited() for that. A control that
        // leaves the cell waiting, such as F11, fails here.
        clickAt(cellPoint(action, column));
        ASSERT_TRUE(screen().waiting());
        tap(control);
        ASSERT_FALSE(screen().waiting());
    }

    void startGame()
    {
        clickAt(mainItemPoint(0));
        ASSERT_TRUE(game().isPlaying());
        run(3.f); // the ship materialises
    }

    /// Whether the player's ship does `action` when `control` is used the way the action wants it.
    bool acts(Action action, Binding control)
    {
        // Each branch leaves the game ready for another call, because tests try the new control
        // and then the old one in the same game. A case with an action that has no branch fails in
        // the default one.
        switch (action)
        {
        case Action::ThrustUp:
        {
            // Speed left from before would pass for an answer to the control, so the ship is
            // stopped first. Up is negative y, and more than 1 unit of speed that way counts as
            // thrust.
            player().components().physics->setVelocity(0.f, 0.f);
            hold(control, true);
            run(0.5f);
            const bool moved = test::velocityOf(player()).y < -1.f;
            hold(control, false);
            run(1.f);
            return moved;
        }
        case Action::Fire:
        {
            bool fired = false;
            hold(control, true);
            for (int i = 0; i < 30; ++i)
            {
                // Counted around each step, not once around all thirty, so bullets that vanish
                // meanwhile cannot hide a shot.
                const std::size_t before = countOf<PlayerBullet>();
                step();
                fired = fired || countOf<PlayerBullet>() > before;
            }
            hold(control, false);
            run(0.5f);
            return fired;
        }
        case Action::Lash:
        {
            // Filled up, so that a lash that does not start cannot be put down to missing energy.
            player().m_energy = player().m_maxEnergy;
            hold(control, true);
            step();
            const bool lashed = player().m_lash->m_running;
            hold(control, false);
            // Time for the lash to end; one still running would make the next call report a lash
            // its own control never started.
            run(2.f);
            return lashed;
        }
        case Action::Pause:
        {
            tap(control);
            // Read before the resume below, which changes the flag. Without that resume a later
            // call would press its control in a paused game.
            const bool paused = SceneManager::paused;
            if (paused)
                tapKey(Key::Escape); // the pause menu resumes
            return paused;
        }
        default:
            ADD_FAILURE() << "no way to see " << Bindings::name(action) << " act";
            return false;
        }
    }

    // Reads the file afresh on each call, so what was fetched before an Apply must be fetched
    // again after it.
    static Json::Value savedSettings()
    {
        std::istringstream text(test::readText(kb::Settings::fileName));
        Json::Value root;
        Json::parseFromStream(Json::CharReaderBuilder(), text, &root, nullptr);
        return root;
    }
};

// One binding made on the screen and tried in the game. `name` ends up in the test's name, and
// `column` runs from 0 to 3, keys first, then pad.
struct RebindCase
{
    const char* name;
    Action action;
    int column;
    Binding control;
    /// A control the action had before.
    Binding old;
    /// Whether the action keeps the old control in another cell.
    bool oldStillActs;
    /// The screen driven by the pad, else by the mouse.
    bool byPad;
};

// The fixture is already a GoogleTest test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ControlsRebindTest : public ControlsScreenTest, public ::testing::WithParamInterface<RebindCase>
{
};

// Goes the whole way for one control: choose the cell, press, look at the screen, apply, go back
// to the main menu and play. The prompt is checked while the cell waits, since the press replaces
// it with the control's label.
TEST_P(ControlsRebindTest, TheNewControlActsInTheGameAndTheOldOneOnlyWhereTheActionKeptIt)
{
    const RebindCase& c = GetParam();
    openControls();
    choose(ControlsScreen::cellElement(c.action, c.column), c.byPad);
    ASSERT_TRUE(screen().waiting());
    EXPECT_EQ(screen().cellText(c.action, c.column),
              ControlsLayout::isPadColumn(c.column) ? PadPrompt : KeyPrompt);
    tap(c.control);
    EXPECT_FALSE(screen().waiting());
    EXPECT_EQ(edited(c.action, c.column), c.control);
    EXPECT_EQ(screen().cellText(c.action, c.column), c.control.label());
    EXPECT_FALSE(Bindings::bindsTwice(screen().edited()));

    choose(ControlsScreen::buttonElement(ControlsLayout::ApplyButton), c.byPad);
    ASSERT_EQ(menu().submenu(), MenuScene::Submenu::Settings) << "back where it was opened from";
    EXPECT_EQ(cellOf(Bindings::current(), c.action, c.column), c.control);
    tapKey(Key::Escape); // leaves the settings
    ASSERT_EQ(menu().submenu(), MenuScene::Submenu::Main);
    frames(30); // the main items slide back into place

    startGame();
    EXPECT_TRUE(acts(c.action, c.control));
    // True where the old control sits in another cell, as W does in column 0 when column 1 gains
    // the Up key, or where it acts without being bound, as Escape does for the pause.
    EXPECT_EQ(acts(c.action, c.old), c.oldStillActs);
}

// The last case mixes devices: the pad walks to the cell and chooses it, but the cell is one for
// keys, so the press comes from the keyboard.
INSTANTIATE_TEST_SUITE_P(
    Controls, ControlsRebindTest,
    ::testing::Values(
        RebindCase{"LashToAKey", Action::Lash, 0, Binding::key(Key::Q), Binding::key(Key::E), false, false},
        RebindCase{"FireToAMouseButton", Action::Fire, 0, Binding::mouse(sf::Mouse::Middle),
                   Binding::mouse(sf::Mouse::Left), false, false},
        RebindCase{"ThrustUpGainsASecondKey", Action::ThrustUp, 1, Binding::key(Key::Up),
                   Binding::key(Key::W), true, false},
        // Escape pauses whatever the pause is bound to (it used to stop when the pause moved).
        RebindCase{"PauseToAKey", Action::Pause, 0, Binding::key(Key::P), Binding::key(Key::Escape), true,
                   false},
        RebindCase{"ThrustUpToTheDpadByPad", Action::ThrustUp, 2, Binding::pad(PadButton::DpadUp),
                   Binding::pad(PadButton::LeftStickUp), false, true},
        RebindCase{"FireToAShoulderByPad", Action::Fire, 2, Binding::pad(PadButton::RightShoulder),
                   Binding::pad(PadButton::RightTrigger), false, true},
        RebindCase{"LashToAKeyByPad", Action::Lash, 0, Binding::key(Key::Q), Binding::key(Key::E), false,
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

// A control asked for by one cell while another holds it. An unbound `giverGets` means that the
// giver's cell ends up empty.
struct SwapCase
{
    const char* name;
    Action action;
    int column;
    Binding control;
    /// The cell that held the control, and what it holds after the swap.
    Action giver;
    int giverColumn;
    Binding giverGets;
};

class ControlsSwapTest : public ControlsScreenTest, public ::testing::WithParamInterface<SwapCase>
{
};

// In the first case Fire's cell holds the left button and is given E, which Lash holds: Fire then
// has E and Lash the left button. With a swap no control is bound twice, and neither action loses
// a key for nothing.
TEST_P(ControlsSwapTest, AControlHeldElsewhereSwapsWithWhatTheChosenCellHeld)
{
    const SwapCase& c = GetParam();
    openControls();
    rebind(c.action, c.column, c.control);
    EXPECT_EQ(edited(c.action, c.column), c.control);
    EXPECT_EQ(edited(c.giver, c.giverColumn), c.giverGets);
    EXPECT_EQ(screen().cellText(c.giver, c.giverColumn),
              c.giverGets.bound() ? c.giverGets.label() : EmptyCell);
    EXPECT_TRUE(Bindings::current() == Bindings::defaults()) << "nothing is in use before Apply";

    clickAt(buttonPoint(ControlsLayout::ApplyButton));
    // Apply puts the whole edited table in use, so the two are compared entirely, not just in the
    // two cells of the case.
    EXPECT_TRUE(Bindings::current() == screen().edited());
}

INSTANTIATE_TEST_SUITE_P(
    Controls, ControlsSwapTest,
    ::testing::Values(SwapCase{"AnotherActionsKey", Action::Fire, 0, Binding::key(Key::E), Action::Lash, 0,
                               Binding::mouse(sf::Mouse::Left)},
                      SwapCase{"ItsOwnOtherKey", Action::Fade, 0, Binding::key(Key::RShift), Action::Fade, 1,
                               Binding::key(Key::LShift)},
                      SwapCase{"AnotherActionsPadControl", Action::Charge, 2, Binding::pad(PadButton::South),
                               Action::Lash, 2, Binding::pad(PadButton::LeftTrigger)},
                      // Into an empty cell the control moves, from an action that keeps another key (one that
                      // would be left with none keeps it: see ControlsGuardTest).
                      SwapCase{"FromAnEmptyCell", Action::ThrustUp, 1, Binding::key(Key::RShift),
                               Action::Fade, 1, Binding{}}),
    [](const auto& info) { return std::string(info.param.name); });

// Three outcomes are possible: the press is bound and ends the wait, it ends the wait unbound, or
// it is ignored and the wait goes on. `keepsWaiting` and `binds` are therefore not both true in a
// case.
struct WaitCase
{
    const char* name;
    int column; // of Lash: 0 holds E, 3 is its empty second pad cell
    Binding press;
    bool keepsWaiting;
    bool binds;
};

class ControlsWaitTest : public ControlsScreenTest, public ::testing::WithParamInterface<WaitCase>
{
};

// The press a cell waits for goes nowhere else: it neither leaves the screen nor chooses a cell again.
TEST_P(ControlsWaitTest, AWaitingCellTakesItsOwnKindStopsAtAWayBackAndIgnoresTheRest)
{
    const WaitCase& c = GetParam();
    openControls();
    clickAt(cellPoint(Action::Lash, c.column));
    ASSERT_TRUE(screen().waiting());
    tap(c.press);
    // Two more frames give the press the chance to reach the menu as well, where it would leave
    // the screen or choose a cell again.
    frames(2);
    EXPECT_EQ(screen().waiting(), c.keepsWaiting);
    EXPECT_EQ(menu().submenu(), MenuScene::Submenu::Controls);
    // Nothing else was edited on this visit, so a press that binds nothing must leave the table
    // equal to the one in use.
    if (c.binds)
        EXPECT_EQ(edited(Action::Lash, c.column), c.press);
    else
        EXPECT_TRUE(screen().edited() == Bindings::current());

    // This second press tells the two states apart from outside: a cell that still waits uses it
    // up, otherwise it leads back to the settings.
    tapKey(Key::Escape);
    EXPECT_FALSE(screen().waiting());
    EXPECT_EQ(menu().submenu(), c.keepsWaiting ? MenuScene::Submenu::Controls : MenuScene::Submenu::Settings)
        << "Escape while waiting only stops the wait; else it leaves";
    EXPECT_TRUE(SceneManager::running);
}

// The same press means different things by column: a left click binds on a key cell but only stops
// the wait on a pad cell, and East stops a key cell's wait where West is ignored.
INSTANTIATE_TEST_SUITE_P(
    Controls, ControlsWaitTest,
    ::testing::Values(WaitCase{"EscapeOnAKeyCell", 0, Binding::key(Key::Escape), false, false},
                      WaitCase{"EscapeOnAPadCell", 3, Binding::key(Key::Escape), false, false},
                      WaitCase{"PadButtonOnAKeyCell", 0, Binding::pad(PadButton::West), true, false},
                      WaitCase{"PadEastOnAKeyCell", 0, Binding::pad(PadButton::East), false, false},
                      WaitCase{"KeyOnAPadCell", 3, Binding::key(Key::Q), true, false},
                      WaitCase{"ClickOnAPadCell", 3, Binding::mouse(sf::Mouse::Left), false, false},
                      WaitCase{"ClickOnAKeyCell", 0, Binding::mouse(sf::Mouse::Left), false, true},
                      WaitCase{"SouthOnAPadCell", 3, Binding::pad(PadButton::South), false, true},
                      WaitCase{"DpadOnAPadCell", 3, Binding::pad(PadButton::DpadDown), false, true}),
    [](const auto& info) { return std::string(info.param.name); });

/// A cell chosen with a click, then a press for it; `withAlt`: an Alt key held around it.
struct CellPress
{
    Action action;
    int column;
    Binding press;
    // With this set the press has to be a key, since the test casts its code to one.
    bool withAlt = false;
};

/// A cell and the control it holds.
struct CellHolds
{
    Action action;
    int column;
    Binding control;
};

// The presses share one visit to the screen, so a later one builds on the edits before it. Only
// the last may leave its cell waiting: the click that chooses the next cell would otherwise go to
// the waiting one.
struct GuardCase
{
    const char* name;
    std::vector<CellPress> presses;
    /// The last cell still waits.
    bool waiting;
    // Checked twice, on the screen and again in the bindings in use after Apply.
    std::vector<CellHolds> after;
};

// GoogleTest finds this by the argument's type and prints the name where it would otherwise print
// the struct's bytes.
void PrintTo(const GuardCase& test, std::ostream* out)
{
    *out << test.name;
}

class ControlsGuardTest : public ControlsScreenTest, public ::testing::WithParamInterface<GuardCase>
{
};

// Presses that bound what no action may hold, or took an action's last key or mouse button away.
TEST_P(ControlsGuardTest, NoPressLeavesAnActionWithoutAKeyNorBindsWhatBelongsToTheWindowOrTheMenus)
{
    const GuardCase& c = GetParam();
    openControls();
    for (const CellPress& press : c.presses)
    {
        clickAt(cellPoint(press.action, press.column));
        ASSERT_TRUE(screen().waiting());
        const Binding alt = Binding::key(Key::LAlt);
        if (press.withAlt)
        {
            // Alt goes down a frame before the key and up a frame after it. Alt let go by itself
            // is bound, as in AnAltKeyAloneBinds, so this order also shows that letting it go
            // after a combination binds nothing.
            hold(alt, true);
            frame();
            tapKey(static_cast<Key>(press.press.code), true);
            hold(alt, false);
            frame();
        }
        else
            tap(press.press);
    }
    frames(2);
    EXPECT_EQ(screen().waiting(), c.waiting);
    // A cell that still waits would take the click on Apply below as its press, so the wait is
    // stopped first.
    if (c.waiting)
        tapKey(Key::Escape);
    for (const CellHolds& cell : c.after)
        EXPECT_EQ(edited(cell.action, cell.column), cell.control)
            << Bindings::name(cell.action) << " column " << cell.column;

    clickAt(buttonPoint(ControlsLayout::ApplyButton));
    ASSERT_EQ(menu().submenu(), MenuScene::Submenu::Settings);
    for (const CellHolds& cell : c.after)
        EXPECT_EQ(cellOf(Bindings::current(), cell.action, cell.column), cell.control);
}

// A default Binding is unbound, which is how an empty cell reads.
const Binding None{};
const Binding Escape = Binding::key(Key::Escape);
const Binding LeftClick = Binding::mouse(sf::Mouse::Left);

// In the first case P becomes the pause's key, then Fire's empty cell asks for it. A swap would
// give the pause that empty cell and leave it without a key, so the press is refused and the wait
// ends. In the fourth, E for the pause would hand Escape to Lash, so both keep what they had.
INSTANTIATE_TEST_SUITE_P(
    Controls, ControlsGuardTest,
    ::testing::Values(
        GuardCase{"ThePausesOnlyKeyStaysWhenAnEmptyCellAsksForIt",
                  {{Action::Pause, 0, Binding::key(Key::P)}, {Action::Fire, 1, Binding::key(Key::P)}},
                  false,
                  {{Action::Pause, 0, Binding::key(Key::P)},
                   {Action::Fire, 1, None},
                   {Action::Fire, 0, LeftClick}}},
        GuardCase{"AClickOnThePausesKeyCellBindsNoMouseButton",
                  {{Action::Pause, 0, LeftClick}},
                  false,
                  {{Action::Pause, 0, Escape}, {Action::Fire, 0, LeftClick}}},
        GuardCase{"AClickOnThePausesEmptyKeyCellTakesNoOtherActionsButton",
                  {{Action::Pause, 1, Binding::mouse(sf::Mouse::Right)}},
                  false,
                  {{Action::Pause, 1, None}, {Action::Charge, 0, Binding::mouse(sf::Mouse::Right)}}},
        GuardCase{"ThePausesEscapeGoesToNoOtherAction",
                  {{Action::Pause, 0, Binding::key(Key::E)}},
                  false,
                  {{Action::Pause, 0, Escape}, {Action::Lash, 0, Binding::key(Key::E)}}},
        GuardCase{"F11SwitchesTheScreenModeAndBindsNothing",
                  {{Action::Lash, 0, Binding::key(Key::F11)}},
                  true,
                  {{Action::Lash, 0, Binding::key(Key::E)}}},
        GuardCase{"F12KeepsAScreenshotAndBindsNothing",
                  {{Action::Pause, 1, Binding::key(Key::F12)}},
                  true,
                  {{Action::Pause, 1, None}, {Action::Pause, 0, Escape}}},
        GuardCase{"AltEnterSwitchesTheScreenModeAndBindsNothing",
                  {{Action::Lash, 0, Binding::key(Key::Enter), true}},
                  true,
                  {{Action::Lash, 0, Binding::key(Key::E)}}},
        GuardCase{"AnAltKeyAloneBinds",
                  {{Action::Lash, 0, Binding::key(Key::LAlt)}},
                  false,
                  {{Action::Lash, 0, Binding::key(Key::LAlt)}}},
        GuardCase{"EnterAloneBinds",
                  {{Action::Lash, 0, Binding::key(Key::Enter)}},
                  false,
                  {{Action::Lash, 0, Binding::key(Key::Enter)}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The game loop draws frames that run no step when it runs faster than 60 frames a second; the menus
// read clicks and keys while drawing, but never the press a cell waits for.
TEST_F(ControlsScreenTest, AFrameDrawnWithoutAStepLeavesThePressToTheWaitingCell)
{
    const Binding presses[] = {Binding::key(Key::Space), Binding::mouse(sf::Mouse::Left)};
    openControls();
    // The second round starts from the first one's edits: Lash then holds Space, and the click has
    // to replace it. A click is tried as well as a key because the menus read both while drawing.
    for (const Binding& press : presses)
    {
        SCOPED_TRACE(press.name());
        clickAt(cellPoint(Action::Lash, 0));
        ASSERT_TRUE(screen().waiting());
        hold(press, true);
        // Events are taken in and a picture is drawn, but no step runs. The menu sees the press
        // here and must leave it alone; the step in the frame that follows gives it to the cell.
        manager.pumpEvents();
        manager.render();
        frame();
        hold(press, false);
        frame();
        EXPECT_FALSE(screen().waiting());
        EXPECT_EQ(edited(Action::Lash, 0), press);
    }
}

enum class Way
{
    CancelButton,
    Escape,
    PadEast,
};

struct LeaveCase
{
    const char* name;
    Way way;
};

class ControlsLeaveTest : public ControlsScreenTest, public ::testing::WithParamInterface<LeaveCase>
{
};

// The edit to Lash is made first so that there is something to drop. The file is compared as text,
// so even a rewrite with other spacing would show.
TEST_P(ControlsLeaveTest, LeavingWithoutApplyDropsTheEditsAndWritesNothing)
{
    openControls();
    const std::string before = test::readText(kb::Settings::fileName);
    rebind(Action::Lash, 0, Binding::key(Key::Q));
    switch (GetParam().way)
    {
    case Way::CancelButton:
        clickAt(buttonPoint(ControlsLayout::CancelButton));
        break;
    case Way::Escape:
        tapKey(Key::Escape);
        break;
    case Way::PadEast:
        tap(Binding::pad(PadButton::East));
        break;
    }
    EXPECT_EQ(menu().submenu(), MenuScene::Submenu::Settings);
    EXPECT_TRUE(Bindings::current() == Bindings::defaults());
    EXPECT_EQ(test::readText(kb::Settings::fileName), before);

    // Opened again because a table kept from the last visit would still hold Q for Lash and differ
    // from the one in use.
    menu().openControls();
    EXPECT_TRUE(screen().edited() == Bindings::current()) << "the next visit starts from the controls in use";
}

INSTANTIATE_TEST_SUITE_P(Controls, ControlsLeaveTest,
                         ::testing::Values(LeaveCase{"CancelButton", Way::CancelButton},
                                           LeaveCase{"Escape", Way::Escape},
                                           LeaveCase{"PadEast", Way::PadEast}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlsScreenTest, ApplyWritesTheControlsToTheSettingsFileAndDefaultsBringsBackTodays)
{
    openControls();
    rebind(Action::Lash, 0, Binding::key(Key::Q));
    rebind(Action::Fire, 3, Binding::pad(PadButton::RightShoulder));
    clickAt(buttonPoint(ControlsLayout::ApplyButton));

    Json::Value controls = savedSettings()["controls"];
    EXPECT_EQ(controls["lash"], names({"Q", "Pad:South"}));
    // Empty cells leave no gap in the saved list: Fire's second key cell is unbound, so the three
    // names come from columns 0, 2 and 3.
    EXPECT_EQ(controls["fire"], names({"Mouse:Left", "Pad:RightTrigger", "Pad:RightShoulder"}));
    // Held by value, so it stays what Apply put in use whatever the reload does to the current
    // table.
    const Bindings::Table applied = Bindings::current();
    kb::Settings::load(); // as the next start reads them
    Bindings::load();
    EXPECT_TRUE(Bindings::current() == applied);
    EXPECT_EQ(reports.count("Invalid controls"), 0u) << "nothing to repair";

    menu().openControls();
    frames(30);
    // Pressed while Q is in use, so the edited table and the current one differ until the second
    // Apply; this shows that the button changes only the screen.
    clickAt(buttonPoint(ControlsLayout::DefaultsButton));
    EXPECT_TRUE(screen().edited() == Bindings::defaults());
    EXPECT_EQ(screen().cellText(Action::Lash, 0), "E");
    EXPECT_TRUE(Bindings::current() == applied) << "Defaults only edits";
    clickAt(buttonPoint(ControlsLayout::ApplyButton));
    EXPECT_TRUE(Bindings::current() == Bindings::defaults());
    controls = savedSettings()["controls"];
    EXPECT_EQ(controls["lash"], names({"E", "Pad:South"}));
    EXPECT_EQ(controls["fire"], names({"Mouse:Left", "Pad:RightTrigger"}));
}

TEST_F(ControlsScreenTest, ApplyWithAnUnwritableSettingsFileReportsItAndStillUsesTheControls)
{
    openControls();
    // The folder does not exist, and opening a file for writing does not create it. The name is
    // changed only after the game has started, so its reading of the settings is not affected.
    kb::Settings::fileName = folder.file("missing-folder/settings.cfg");
    rebind(Action::Lash, 0, Binding::key(Key::Q));
    clickAt(buttonPoint(ControlsLayout::ApplyButton));
    // Exactly one report, while the screen still closes and Q is in use: a failed write costs only
    // the saving.
    EXPECT_EQ(reports.count("Unable to open settings file"), 1u);
    EXPECT_EQ(menu().submenu(), MenuScene::Submenu::Settings);
    EXPECT_EQ(Bindings::of(Action::Lash).keys[0], Binding::key(Key::Q));
}

// From the pause menu: the game waits, and nothing pressed on the screen reaches it or resumes it.
TEST_F(ControlsScreenTest, OpenFromThePauseMenuTheGameStaysPausedAndUsesWhatIsAppliedAtOnce)
{
    startGame();
    tapKey(Key::Escape);
    ASSERT_TRUE(SceneManager::paused);
    clickAt(mainItemPoint("Settings"));
    frames(30);
    menu().openControls();
    frames(30);
    // Taken while the game is paused, so it can be compared exactly later; a single step of the
    // ship's drift would make it differ.
    const sf::Vector2f shipAt = player().worldPosition();

    clickAt(cellPoint(Action::Lash, 0));
    tapKey(Key::Escape); // stops the wait only
    EXPECT_EQ(menu().submenu(), MenuScene::Submenu::Controls);
    rebind(Action::Lash, 0, Binding::key(Key::Q));
    // The fade's second key moves (the stance's only key, Space, would not: the stance would have none).
    rebind(Action::ThrustUp, 1, Binding::key(Key::RShift));
    // A second's worth of frames, time for the ship to move or a lash to start if a press had
    // reached the game.
    frames(60);
    EXPECT_TRUE(SceneManager::paused);
    EXPECT_EQ(player().worldPosition(), shipAt);
    EXPECT_FALSE(player().m_lash->m_running);

    clickAt(buttonPoint(ControlsLayout::ApplyButton));
    ASSERT_EQ(menu().submenu(), MenuScene::Submenu::Settings);
    EXPECT_TRUE(SceneManager::paused);
    // Two presses, as each closes one level: the settings over the pause menu, then the pause menu
    // itself.
    tapKey(Key::Escape); // the settings
    tapKey(Key::Escape); // the pause menu resumes
    ASSERT_FALSE(SceneManager::paused);
    // Tried only now, since acts() needs a running game. Q and the right Shift were applied during
    // the pause and work without a restart; E, which Q replaced, must do nothing.
    EXPECT_TRUE(acts(Action::Lash, Binding::key(Key::Q)));
    EXPECT_TRUE(acts(Action::ThrustUp, Binding::key(Key::RShift)));
    EXPECT_FALSE(acts(Action::Lash, Binding::key(Key::E)));
}

TEST_F(ControlsScreenTest, ThePadWalksRowsColumnsAndButtonsAndBacksOutToWhereTheSettingsWere)
{
    clickAt(mainItemPoint("Settings"));
    frames(30);
    const Binding down = Binding::pad(PadButton::DpadDown), up = Binding::pad(PadButton::DpadUp);
    const Binding left = Binding::pad(PadButton::DpadLeft), right = Binding::pad(PadButton::DpadRight);
    // Four taps end on item 3 because the first only makes the highlight show, on item 0.
    for (int i = 0; i < 4; ++i)
        tap(down);
    ASSERT_EQ(menu().focus(), 3) << "the settings' sound row";
    menu().openControls();
    frames(30);
    EXPECT_EQ(menu().focus(), 0) << "the screen starts at its first cell";

    const auto cell = [](Action action, int column) { return ControlsScreen::cellElement(action, column); };
    const auto button = [](int b) { return ControlsScreen::buttonElement(b); };
    // The moves run on from one another, so an entry holds only after those before it. Rows wrap
    // at both ends, left from column 0 to column 3, and so does the column of rows, from the first
    // action up to the buttons. Columns and buttons are matched on the way: up from column 1 leads
    // to Cancel, up from Apply to column 2, and down from Apply to column 2 of the first row.
    const struct
    {
        Binding move;
        int focus;
    } walk[] = {
        {left, cell(Action::ThrustUp, 3)},
        {down, cell(Action::ThrustDown, 3)},
        {right, cell(Action::ThrustDown, 0)},
        {right, cell(Action::ThrustDown, 1)},
        {up, cell(Action::ThrustUp, 1)},
        {up, button(ControlsLayout::CancelButton)},
        {right, button(ControlsLayout::ApplyButton)},
        {up, cell(Action::Pause, 2)},
        {down, button(ControlsLayout::ApplyButton)},
        {down, cell(Action::ThrustUp, 2)},
    };
    kb::SoundAsset* select = kb::AssetManager::getSound("menu_select");
    for (const auto& move : walk)
    {
        select->stopAll();
        frame(); // the stopped instances are forgotten at the start of the step
        // Pressed and let go in separate frames, with the checks between, so the count covers just
        // the frame that took the press.
        hold(move.move, true);
        frame();
        EXPECT_EQ(menu().focus(), move.focus) << "after " << move.move.name();
        EXPECT_EQ(select->instanceCount(), 1u) << "the hover sound, once per move";
        hold(move.move, false);
        frame();
    }

    // Leaving restores the settings' own highlight, noted as 3 before the screen was opened, not
    // the element the walk ended on.
    tap(Binding::pad(PadButton::East));
    EXPECT_EQ(menu().submenu(), MenuScene::Submenu::Settings);
    EXPECT_EQ(menu().focus(), 3) << "the highlight is back where it was";
}

TEST_F(ControlsScreenTest, TheMouseLightsOneCellAtATimeWithTheHoverSoundAndNothingWhileACellWaits)
{
    openControls();
    kb::SoundAsset* select = kb::AssetManager::getSound("menu_select");
    // Gives the number of hover sounds started by one move of the mouse. Sounds still playing are
    // stopped, and a frame passes so that they are forgotten, before the mouse moves; otherwise an
    // earlier sound would be counted too.
    const auto soundsAfterMovingTo = [&](sf::Vector2f point)
    {
        select->stopAll();
        frame();
        moveMouse(point);
        frame();
        return select->instanceCount();
    };
    EXPECT_EQ(soundsAfterMovingTo(cellPoint(Action::Fire, 1)), 1u);
    // The offset is small enough to stay inside the cell, so the highlight does not change and no
    // sound is due.
    EXPECT_EQ(soundsAfterMovingTo(cellPoint(Action::Fire, 1) + sf::Vector2f(20.f, 5.f)), 0u)
        << "the same cell";
    EXPECT_EQ(soundsAfterMovingTo(cellPoint(Action::Fade, 2)), 1u);
    EXPECT_EQ(soundsAfterMovingTo(buttonPoint(ControlsLayout::DefaultsButton)), 1u);

    // From here on the same kinds of move that gave a sound above, to another cell and to a
    // button, must give none.
    clickAt(cellPoint(Action::Fade, 2));
    ASSERT_TRUE(screen().waiting());
    EXPECT_EQ(soundsAfterMovingTo(cellPoint(Action::Stance, 0)), 0u);
    EXPECT_EQ(soundsAfterMovingTo(buttonPoint(ControlsLayout::ApplyButton)), 0u);
}
} // namespace
