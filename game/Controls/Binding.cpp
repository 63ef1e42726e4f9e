/*
 * Ties controls to their settings names, their screen labels and the calls that read them. Three
 * static tables, one per device, serve both ways: fromName() goes from a name to a device and
 * code, while name() and label() go back through named(). held(), pressed() and amount() choose by
 * device and cast the code back to that device's type, so a code means nothing without its device.
 * Only pressed(), and anyPressed() through it, use up input. An unbound control gives false, 0 or
 * an empty text.
 */
#include "Controls/Binding.hpp"

#include <kobal/System/Input.hpp>

#include <algorithm>
#include <iterator>

using kb::Gamepad;
using kb::Input;
using kb::PadButton;
using Key = sf::Keyboard::Key;

namespace
{
/// A control's settings name and its label on the screen.
struct Named
{
    // An enumerator of the device's own type as an int; the same number can occur in more than one
    // table.
    int code;
    // Stored in the settings file, so after a change here Bindings::load() rejects entries that
    // still hold the old name.
    const char* name;
    const char* label;
};

// SFML 2.5 names no keys: these are the names of its enumerators, which players also read in guides.
const Named Keys[] = {
    {Key::A, "A", "A"},
    {Key::B, "B", "B"},
    {Key::C, "C", "C"},
    {Key::D, "D", "D"},
    {Key::E, "E", "E"},
    {Key::F, "F", "F"},
    {Key::G, "G", "G"},
    {Key::H, "H", "H"},
    {Key::I, "I", "I"},
    {Key::J, "J", "J"},
    {Key::K, "K", "K"},
    {Key::L, "L", "L"},
    {Key::M, "M", "M"},
    {Key::N, "N", "N"},
    {Key::O, "O", "O"},
    {Key::P, "P", "P"},
    {Key::Q, "Q", "Q"},
    {Key::R, "R", "R"},
    {Key::S, "S", "S"},
    {Key::T, "T", "T"},
    {Key::U, "U", "U"},
    {Key::V, "V", "V"},
    {Key::W, "W", "W"},
    {Key::X, "X", "X"},
    {Key::Y, "Y", "Y"},
    {Key::Z, "Z", "Z"},
    {Key::Num0, "Num0", "0"},
    {Key::Num1, "Num1", "1"},
    {Key::Num2, "Num2", "2"},
    {Key::Num3, "Num3", "3"},
    {Key::Num4, "Num4", "4"},
    {Key::Num5, "Num5", "5"},
    {Key::Num6, "Num6", "6"},
    {Key::Num7, "Num7", "7"},
    {Key::Num8, "Num8", "8"},
    {Key::Num9, "Num9", "9"},
    {Key::Escape, "Escape", "Esc"},
    {Key::LControl, "LControl", "Left Ctrl"},
    {Key::LShift, "LShift", "Left Shift"},
    {Key::LAlt, "LAlt", "Left Alt"},
    {Key::LSystem, "LSystem", "Left Super"},
    {Key::RControl, "RControl", "Right Ctrl"},
    {Key::RShift, "RShift", "Right Shift"},
    {Key::RAlt, "RAlt", "Right Alt"},
    {Key::RSystem, "RSystem", "Right Super"},
    {Key::Menu, "Menu", "Menu"},
    {Key::LBracket, "LBracket", "["},
    {Key::RBracket, "RBracket", "]"},
    {Key::Semicolon, "Semicolon", ";"},
    {Key::Comma, "Comma", ","},
    {Key::Period, "Period", "."},
    {Key::Quote, "Quote", "'"},
    {Key::Slash, "Slash", "/"},
    {Key::Backslash, "Backslash", "\\"},
    {Key::Tilde, "Tilde", "~"},
    {Key::Equal, "Equal", "="},
    {Key::Hyphen, "Hyphen", "-"},
    {Key::Space, "Space", "Space"},
    {Key::Enter, "Enter", "Enter"},
    {Key::Backspace, "Backspace", "Backspace"},
    {Key::Tab, "Tab", "Tab"},
    {Key::PageUp, "PageUp", "Page Up"},
    {Key::PageDown, "PageDown", "Page Down"},
    {Key::End, "End", "End"},
    {Key::Home, "Home", "Home"},
    {Key::Insert, "Insert", "Insert"},
    {Key::Delete, "Delete", "Delete"},
    {Key::Add, "Add", "Num +"},
    {Key::Subtract, "Subtract", "Num -"},
    {Key::Multiply, "Multiply", "Num *"},
    {Key::Divide, "Divide", "Num /"},
    {Key::Left, "Left", "Left"},
    {Key::Right, "Right", "Right"},
    {Key::Up, "Up", "Up"},
    {Key::Down, "Down", "Down"},
    {Key::Numpad0, "Numpad0", "Num 0"},
    {Key::Numpad1, "Numpad1", "Num 1"},
    {Key::Numpad2, "Numpad2", "Num 2"},
    {Key::Numpad3, "Numpad3", "Num 3"},
    {Key::Numpad4, "Numpad4", "Num 4"},
    {Key::Numpad5, "Numpad5", "Num 5"},
    {Key::Numpad6, "Numpad6", "Num 6"},
    {Key::Numpad7, "Numpad7", "Num 7"},
    {Key::Numpad8, "Numpad8", "Num 8"},
    {Key::Numpad9, "Numpad9", "Num 9"},
    {Key::F1, "F1", "F1"},
    {Key::F2, "F2", "F2"},
    {Key::F3, "F3", "F3"},
    {Key::F4, "F4", "F4"},
    {Key::F5, "F5", "F5"},
    {Key::F6, "F6", "F6"},
    {Key::F7, "F7", "F7"},
    {Key::F8, "F8", "F8"},
    {Key::F9, "F9", "F9"},
    {Key::F10, "F10", "F10"},
    {Key::F11, "F11", "F11"},
    {Key::F12, "F12", "F12"},
    {Key::F13, "F13", "F13"},
    {Key::F14, "F14", "F14"},
    {Key::F15, "F15", "F15"},
    {Key::Pause, "Pause", "Pause"},
};

// The prefixes here and in PadControls keep the names apart across tables: "Left" is the arrow
// key, "Mouse:Left" the button.
const Named MouseButtons[] = {
    {sf::Mouse::Left, "Mouse:Left", "Left click"},       {sf::Mouse::Right, "Mouse:Right", "Right click"},
    {sf::Mouse::Middle, "Mouse:Middle", "Middle click"}, {sf::Mouse::XButton1, "Mouse:XButton1", "Mouse 4"},
    {sf::Mouse::XButton2, "Mouse:XButton2", "Mouse 5"},
};

// By place, as kb::PadButton lists them; the labels give the Xbox and the PlayStation names.
const Named PadControls[] = {
    {static_cast<int>(PadButton::South), "Pad:South", "A / Cross"},
    {static_cast<int>(PadButton::East), "Pad:East", "B / Circle"},
    {static_cast<int>(PadButton::West), "Pad:West", "X / Square"},
    {static_cast<int>(PadButton::North), "Pad:North", "Y / Triangle"},
    {static_cast<int>(PadButton::LeftShoulder), "Pad:LeftShoulder", "LB / L1"},
    {static_cast<int>(PadButton::RightShoulder), "Pad:RightShoulder", "RB / R1"},
    {static_cast<int>(PadButton::Back), "Pad:Back", "Back / Share"},
    {static_cast<int>(PadButton::Start), "Pad:Start", "Start / Options"},
    {static_cast<int>(PadButton::LeftStickPress), "Pad:LeftStickPress", "LS / L3"},
    {static_cast<int>(PadButton::RightStickPress), "Pad:RightStickPress", "RS / R3"},
    {static_cast<int>(PadButton::LeftTrigger), "Pad:LeftTrigger", "LT / L2"},
    {static_cast<int>(PadButton::RightTrigger), "Pad:RightTrigger", "RT / R2"},
    {static_cast<int>(PadButton::DpadUp), "Pad:DpadUp", "D-pad up"},
    {static_cast<int>(PadButton::DpadDown), "Pad:DpadDown", "D-pad down"},
    {static_cast<int>(PadButton::DpadLeft), "Pad:DpadLeft", "D-pad left"},
    {static_cast<int>(PadButton::DpadRight), "Pad:DpadRight", "D-pad right"},
    {static_cast<int>(PadButton::LeftStickUp), "Pad:LeftStickUp", "Left stick up"},
    {static_cast<int>(PadButton::LeftStickDown), "Pad:LeftStickDown", "Left stick down"},
    {static_cast<int>(PadButton::LeftStickLeft), "Pad:LeftStickLeft", "Left stick left"},
    {static_cast<int>(PadButton::LeftStickRight), "Pad:LeftStickRight", "Left stick right"},
};
// Counts rows only: a new pad control without a row stops the build, but one row listed twice in
// place of another does not.
static_assert(std::size(PadControls) == kb::PadButtonCount, "every pad control has a name");

// Searches one table for a code and returns a pointer into that static table, so the result stays
// valid and the caller doesn't own it; null when no row matches. Taking the array by reference
// lets N follow its length, so added rows need no other change.
template <std::size_t N>
const Named* findCode(const Named (&table)[N], int code)
{
    const auto found = std::find_if(std::begin(table), std::end(table),
                                    [&](const Named& entry) { return entry.code == code; });
    return found == std::end(table) ? nullptr : found;
}

// The same search by settings name. The match is exact, case included: "LShift" is found, "lshift"
// and the label "Left Shift" are not.
template <std::size_t N>
const Named* findName(const Named (&table)[N], const std::string& name)
{
    const auto found = std::find_if(std::begin(table), std::end(table),
                                    [&](const Named& entry) { return name == entry.name; });
    return found == std::end(table) ? nullptr : found;
}

// Picks the table by device before looking up the code, since Key::A and sf::Mouse::Left are both
// 0 in SFML. Null for an unbound control or a code without a row, which name() and label() turn
// into an empty text.
const Named* named(const Binding& binding)
{
    switch (binding.device)
    {
    case Binding::Device::Key:
        return findCode(Keys, binding.code);
    case Binding::Device::Mouse:
        return findCode(MouseButtons, binding.code);
    case Binding::Device::Pad:
        return findCode(PadControls, binding.code);
    default:
        return nullptr;
    }
}

/// How far the left stick leans toward one of its four directions, 0 ... 1.
float stickLean(PadButton direction)
{
    // Down and right are positive: a stick at (0.6, -0.8) leans 0.8 up and 0.6 right, and 0 down
    // and left.
    const sf::Vector2f stick = Gamepad::leftStick();
    switch (direction)
    {
    case PadButton::LeftStickUp:
        return std::max(-stick.y, 0.f);
    case PadButton::LeftStickDown:
        return std::max(stick.y, 0.f);
    case PadButton::LeftStickLeft:
        return std::max(-stick.x, 0.f);
    // amount() passes only the four stick directions, so what is left here is LeftStickRight.
    default:
        return std::max(stick.x, 0.f);
    }
}
} // namespace

// Tries the three tables in turn. As no name occurs in two of them, their order doesn't change the
// result.
std::optional<Binding> Binding::fromName(const std::string& name)
{
    if (const Named* key = findName(Keys, name))
        return Binding{Device::Key, key->code};
    if (const Named* button = findName(MouseButtons, name))
        return Binding{Device::Mouse, button->code};
    if (const Named* control = findName(PadControls, name))
        return Binding{Device::Pad, control->code};
    return std::nullopt;
}

std::optional<Binding> Binding::anyPressed()
{
    // Every control is asked, so that every press is used up, not only the first.
    std::optional<Binding> first;
    // Keeps the first pressed control, so the order of the loops decides between several: with E
    // and the left mouse button both pressed, E is returned.
    const auto take = [&](Device device, const Named& entry)
    {
        const Binding binding{device, entry.code};
        // pressed() has to come first: with !first on the left, the later controls would no longer
        // be asked.
        if (binding.pressed() && !first)
            first = binding;
    };
    for (const Named& key : Keys)
        take(Device::Key, key);
    for (const Named& button : MouseButtons)
        take(Device::Mouse, button);
    for (const Named& control : PadControls)
        take(Device::Pad, control);
    return first;
}

std::string Binding::name() const
{
    const Named* entry = named(*this);
    // A std::string can't be built from a null pointer, hence the test.
    return entry ? entry->name : "";
}

std::string Binding::label() const
{
    const Named* entry = named(*this);
    return entry ? entry->label : "";
}

bool Binding::held() const
{
    switch (device)
    {
    case Device::Key:
        return Input::isKeyHeld(static_cast<sf::Keyboard::Key>(code));
    case Device::Mouse:
        return Input::isMouseButtonHeld(static_cast<sf::Mouse::Button>(code));
    case Device::Pad:
        return Gamepad::isHeld(static_cast<PadButton>(code));
    default:
        // Lets callers ask empty slots without checking bound() first, as controls::anyHeld()
        // does.
        return false;
    }
}

// Asking changes what the next caller sees: if two actions shared a control, only the first one
// asked would get its press. The checks for shared controls in Bindings prevent that.
bool Binding::pressed() const
{
    switch (device)
    {
    case Device::Key:
        return Input::wasKeyPressed(static_cast<sf::Keyboard::Key>(code));
    case Device::Mouse:
        return Input::wasMouseButtonPressed(static_cast<sf::Mouse::Button>(code));
    case Device::Pad:
        return Gamepad::wasPressed(static_cast<PadButton>(code));
    default:
        return false;
    }
}

float Binding::amount() const
{
    // Covers an unbound control too, whose held() is false and so gives 0.
    if (device != Device::Pad)
        return held() ? 1.f : 0.f;
    const auto button = static_cast<PadButton>(code);
    switch (button)
    {
    case PadButton::LeftTrigger:
    case PadButton::RightTrigger:
        return Gamepad::trigger(button);
    // A stick leaning 0.3 already gives 0.3, although it counts as pressed only past half-way.
    case PadButton::LeftStickUp:
    case PadButton::LeftStickDown:
    case PadButton::LeftStickLeft:
    case PadButton::LeftStickRight:
        return stickLean(button);
    default:
        return held() ? 1.f : 0.f;
    }
}
