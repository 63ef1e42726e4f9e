#include "Menus/MenuControls.hpp"

#include <kobal/System/Gamepad.hpp>
#include <kobal/System/Input.hpp>

#include <initializer_list>

using kb::Gamepad;
using kb::Input;
using kb::PadButton;

namespace menucontrols
{
namespace
{
/// Asks every button, so that all their presses are used up.
bool anyPressed(std::initializer_list<PadButton> buttons)
{
    bool any = false;
    for (PadButton button : buttons)
        any = Gamepad::wasPressed(button) || any;
    return any;
}

/// -1, 0 or 1 from the D-pad and the left stick along one line.
int direction(PadButton dpadLess, PadButton stickLess, PadButton dpadMore, PadButton stickMore)
{
    const bool less = anyPressed({dpadLess, stickLess});
    const bool more = anyPressed({dpadMore, stickMore});
    return (more ? 1 : 0) - (less ? 1 : 0);
}
} // namespace

bool backPressed()
{
    return Input::wasKeyPressed(sf::Keyboard::Escape);
}

bool clickPressed()
{
    return Input::wasMouseButtonPressed(sf::Mouse::Left);
}

bool clickHeld()
{
    return Input::isMouseButtonHeld(sf::Mouse::Left);
}

bool backClickPressed()
{
    return Input::wasMouseButtonPressed(sf::Mouse::Right);
}

bool listResolutionsPressed()
{
    return Input::wasKeyPressed(sf::Keyboard::Space);
}

bool stopsWait(Binding pressed, bool padCell)
{
    if (pressed == Binding::key(sf::Keyboard::Escape))
        return true;
    if (padCell)
        return pressed.device == Binding::Device::Mouse;
    return pressed == Binding::pad(PadButton::East);
}

PadMoves padMoves()
{
    PadMoves moves;
    moves.vertical = padVertical();
    moves.horizontal = padHorizontal();
    moves.confirm = padConfirmPressed();
    moves.back = padBackPressed();
    moves.start = padStartPressed();
    return moves;
}

int padVertical()
{
    return direction(PadButton::DpadUp, PadButton::LeftStickUp, PadButton::DpadDown,
                     PadButton::LeftStickDown);
}

int padHorizontal()
{
    return direction(PadButton::DpadLeft, PadButton::LeftStickLeft, PadButton::DpadRight,
                     PadButton::LeftStickRight);
}

bool padConfirmPressed()
{
    return Gamepad::wasPressed(PadButton::South);
}

bool padBackPressed()
{
    return Gamepad::wasPressed(PadButton::East);
}

bool padStartPressed()
{
    return Gamepad::wasPressed(PadButton::Start);
}
} // namespace menucontrols
