#include "Controls/Bindings.hpp"
#include "Menus/ControlsScreen.hpp"
#include "Menus/MenuScene.hpp"
#include "Scene/GameScene.hpp"
#include "support/GameHarness.hpp"
#include "support/ScriptedControls.hpp"

#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/Gamepad.hpp>

#include <cstdint>
#include <ostream>
#include <random>
#include <set>
#include <string>

using kb::PadButton;
using kb::SceneManager;
using Key = sf::Keyboard::Key;

namespace
{
const char* const SettingsFile =
    R"({ "fullscreen": 0, "resolution": { "full": [1920, 1080], "window": [640, 360] } })";

// What a player may press on the controls screen: keys with and without a meaning there (the way back, the
// Alt keys, bound only when let go alone), mouse buttons and pad controls, the pad's way back among them.
// The screen mode's keys are left to ControlsGuardTest: each switch opens a new window, which is slow.
const Key Keys[] = {Key::Escape, Key::Enter, Key::LAlt, Key::RAlt,  Key::E,      Key::P,
                    Key::Q,      Key::W,     Key::S,    Key::Space, Key::LShift, Key::RShift,
                    Key::Num1,   Key::Tab,   Key::F12,  Key::Pause};
const sf::Mouse::Button MouseButtons[] = {sf::Mouse::Left, sf::Mouse::Right, sf::Mouse::Middle,
                                          sf::Mouse::XButton1};
const PadButton PadControls[] = {PadButton::South,    PadButton::East,         PadButton::West,
                                 PadButton::North,    PadButton::Start,        PadButton::DpadUp,
                                 PadButton::DpadDown, PadButton::DpadLeft,     PadButton::DpadRight,
                                 PadButton::Back,     PadButton::RightTrigger, PadButton::LeftShoulder};

template <typename T, std::size_t N>
const T& pick(std::mt19937& random, const T (&pool)[N])
{
    return pool[random() % N];
}

/// Whether `table` is one a player can never be locked out by: every action has a key or mouse button,
/// the pause a key and no mouse button, Escape is the pause's only, F11 and F12 nobody's, and no control is
/// bound twice.
::testing::AssertionResult sound(const Bindings::Table& table)
{
    std::set<std::string> seen;
    for (int i = 0; i < ActionCount; ++i)
    {
        const auto action = static_cast<Action>(i);
        const ActionBindings& bindings = table[Bindings::index(action)];
        bool key = false, mouse = false;
        for (const auto* slots : {&bindings.keys, &bindings.pad})
            for (const Binding& binding : *slots)
            {
                if (!binding.bound())
                    continue;
                key = key || binding.device == Binding::Device::Key;
                mouse = mouse || binding.device == Binding::Device::Mouse;
                if (!seen.insert(binding.name()).second)
                    return ::testing::AssertionFailure() << binding.name() << " is bound twice";
                if (binding == Binding::key(Key::F11) || binding == Binding::key(Key::F12))
                    return ::testing::AssertionFailure()
                           << binding.name() << " binds " << Bindings::name(action);
                if (binding == Binding::key(Key::Escape) && action != Action::Pause)
                    return ::testing::AssertionFailure() << "Escape binds " << Bindings::name(action);
            }
        if (!key && !mouse)
            return ::testing::AssertionFailure() << Bindings::name(action) << " has no key nor mouse button";
        if (action == Action::Pause && (mouse || !key))
            return ::testing::AssertionFailure() << "the pause has a mouse button or no key";
    }
    return ::testing::AssertionSuccess();
}

struct SequenceCase
{
    const char* name;
    std::uint32_t seed;
    int moves;
    /// The pause menu's item that ends the game at the end: 2 retires, 3 quits.
    int leaveItem;
};

void PrintTo(const SequenceCase& test, std::ostream* out)
{
    *out << test.name;
}

/// The whole game with a pad plugged in, without antialiasing: the sequences draw thousands of frames.
class ControlsSequenceTest : public test::GameHarness, public ::testing::WithParamInterface<SequenceCase>
{
protected:
    ControlsSequenceTest() : GameHarness(SettingsFile, test::HarnessWindow{{640, 360}, false})
    {
        frames(2);
        kb::Gamepad::loadLayouts("data/controllers.kbl", "linux");
        devices.connectPad(0);
        frame();
    }

    const ControlsScreen& screen() const { return menu().controls(); }

    /// Back on the controls screen, faded in, wherever the last move left it.
    void reopen()
    {
        if (menu().submenu() == MenuScene::Submenu::Controls)
            return;
        ASSERT_EQ(menu().submenu(), MenuScene::Submenu::Settings);
        menu().openControls();
        steps(20);
    }

    sf::Vector2f cellPoint(int element) const
    {
        const sf::FloatRect cell = menu().controlsLayout().cell(element / ControlsLayout::Columns,
                                                                element % ControlsLayout::Columns, 1.f);
        return {cell.left + cell.width / 2.f, cell.top + cell.height / 2.f};
    }

    sf::Vector2f buttonPoint(int button) const
    {
        const ControlsLayout layout = menu().controlsLayout();
        return textCentre(ControlsLayout::ButtonNames[button], ControlsLayout::ButtonTextSize, 0.5f,
                          layout.button(button, 1.f));
    }

    /// Pressed in one step, let go in the next. Only the press's step is drawn, and only for a mouse
    /// button: the menus take clicks while drawing, the rest in the steps (a drawn frame costs as much as
    /// fifty steps).
    void press(Binding control)
    {
        test::pushControl(devices, control, true);
        control.device == Binding::Device::Mouse ? frame() : step();
        test::pushControl(devices, control, false);
        step();
    }

    void click(sf::Vector2f point)
    {
        moveMouse(point);
        press(Binding::mouse(sf::Mouse::Left));
    }

    /// One move of a player: a cell or a button clicked, or a key, mouse button or pad control pressed.
    void move(std::mt19937& random)
    {
        const unsigned kind = random() % 20;
        if (kind < 6)
            click(cellPoint(static_cast<int>(random() % ControlsScreen::CellElements)));
        else if (kind < 12)
            press(Binding::key(pick(random, Keys)));
        else if (kind < 14)
            press(Binding::mouse(pick(random, MouseButtons)));
        else if (kind < 17)
            press(Binding::pad(pick(random, PadControls)));
        else
            click(buttonPoint(static_cast<int>(random() % ControlsLayout::Buttons)));
    }

    /// Whether tapping `key` in the game pauses it; the pause menu is left paused.
    bool pausesWith(Key key)
    {
        tapKey(key);
        return SceneManager::paused && menu().pauseMode();
    }
};

// Long runs of a player's presses on the controls screen never leave a table that locks the player out,
// neither on the screen nor applied, and the game started afterwards pauses and leaves its pause menu.
TEST_P(ControlsSequenceTest, NoSequenceOfPressesLocksThePlayerOut)
{
    const SequenceCase& c = GetParam();
    std::mt19937 random(c.seed);
    clickAt(mainItemPoint("Settings"));
    frames(30);
    reopen();
    int applied = 0;
    bool rebound = false;
    for (int i = 0; i < c.moves; ++i)
    {
        const Bindings::Table before = Bindings::current();
        move(random);
        ASSERT_TRUE(sound(screen().edited())) << "on the screen after move " << i;
        ASSERT_TRUE(sound(Bindings::current())) << "applied after move " << i;
        applied += Bindings::current() != before ? 1 : 0;
        rebound = rebound || Bindings::current() != Bindings::defaults();
        if (screen().waiting())
            continue;
        reopen();
        if (HasFatalFailure())
            return;
    }
    EXPECT_GE(applied, 3) << "the sequence applied too few tables to tell";
    EXPECT_TRUE(rebound);

    // Out of the screen: a cell that still waits gives up at Escape, which then leaves.
    for (int guard = 0; guard < 3 && menu().submenu() != MenuScene::Submenu::Main; ++guard)
        tapKey(Key::Escape);
    ASSERT_EQ(menu().submenu(), MenuScene::Submenu::Main);
    frames(30);
    clickAt(mainItemPoint(0));
    ASSERT_TRUE(game().isPlaying());
    run(2.f);

    const ActionBindings& pause = Bindings::of(Action::Pause);
    const Binding& pauseKey = pause.keys[0].bound() ? pause.keys[0] : pause.keys[1];
    ASSERT_EQ(pauseKey.device, Binding::Device::Key);
    EXPECT_TRUE(pausesWith(static_cast<Key>(pauseKey.code))) << "through " << pauseKey.name();
    tapKey(Key::Escape);
    ASSERT_FALSE(SceneManager::paused);
    ASSERT_TRUE(pausesWith(Key::Escape));
    frames(30);
    clickAt(mainItemPoint(c.leaveItem));
    if (c.leaveItem == 2)
        EXPECT_FALSE(game().isPlaying()) << "Retire took its click";
    else
        EXPECT_FALSE(SceneManager::running) << "Quit took its click";
}

// Several shorter sequences rather than one long one: each stays quick, and each ends in a game.
INSTANTIATE_TEST_SUITE_P(Controls, ControlsSequenceTest,
                         ::testing::Values(SequenceCase{"FirstSeedRetires", 1u, 500, 2},
                                           SequenceCase{"SecondSeedQuits", 20270104u, 500, 3},
                                           SequenceCase{"ThirdSeedRetires", 77u, 500, 2},
                                           SequenceCase{"FourthSeedQuits", 4242u, 500, 3}),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
