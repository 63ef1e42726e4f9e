/*
 * Turns key, button and mouse presses into the few moves the menus understand. padMoves is the
 * centre: it reads the pad, then the keys, and joins both into one PadMoves, noting in keysLast
 * which of them moved last for pointWithHighlight. Asking for a press uses it up, so padMoves
 * belongs once in a step, and a press that two functions ask for goes to the first.
 */
#include "Menus/MenuControls.hpp"

#include <kobal/System/Gamepad.hpp>
#include <kobal/System/Input.hpp>

#include <algorithm>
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
    // Each query stands left of the ||, so short-circuiting cannot skip it once one button has
    // been found.
    for (PadButton button : buttons)
        any = Gamepad::wasPressed(button) || any;
    return any;
}

/// Asks every key, so that all their presses are used up.
bool anyKeyPressed(std::initializer_list<sf::Keyboard::Key> keys)
{
    bool any = false;
    for (sf::Keyboard::Key key : keys)
        any = Input::wasKeyPressed(key) || any;
    return any;
}

/// -1, 0 or 1 from the keys that move one way or the other along one line.
int keyDirection(std::initializer_list<sf::Keyboard::Key> less, std::initializer_list<sf::Keyboard::Key> more)
{
    const bool lessPressed = anyKeyPressed(less);
    const bool morePressed = anyKeyPressed(more);
    return (morePressed ? 1 : 0) - (lessPressed ? 1 : 0);
}

/// The keys, not a pad, made the last moves of the highlight. Lives for the process.
bool keysLast = false;

/// -1, 0 or 1 from the D-pad and the left stick along one line.
int direction(PadButton dpadLess, PadButton stickLess, PadButton dpadMore, PadButton stickMore)
{
    const bool less = anyPressed({dpadLess, stickLess});
    const bool more = anyPressed({dpadMore, stickMore});
    return (more ? 1 : 0) - (less ? 1 : 0);
}
} // namespace

// Escape is not among the keys padMoves reads: its back comes from the pad alone, so Escape has to
// be asked for here.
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
    // A pad cell ignores East and a key cell ignores mouse buttons, so neither ends the wait
    // there; Escape has already ended it for both.
    if (padCell)
        return pressed.device == Binding::Device::Mouse;
    return pressed == Binding::pad(PadButton::East);
}

PadMoves padMoves()
{
    PadMoves moves;
    moves.vertical = padVertical();
    moves.horizontal = padHorizontal();
    moves.page = padPage();
    moves.confirm = padConfirmPressed();
    moves.back = padBackPressed();
    moves.start = padStartPressed();
    // Taken before the keys are added in, since the sums below no longer tell the two apart.
    const bool padMoved = moves.vertical != 0 || moves.horizontal != 0 || moves.page != 0 || moves.confirm ||
                          moves.back || moves.start;

    const bool shift = Input::isKeyHeld(sf::Keyboard::LShift) || Input::isKeyHeld(sf::Keyboard::RShift);
    const bool tab = Input::wasKeyPressed(sf::Keyboard::Tab);
    // Tab counts as one step down, with Shift as one step up. Tab and S together give 2, which the
    // clamp below brings back to 1; Tab and Up cancel out.
    const int keysVertical =
        keyDirection({sf::Keyboard::Up, sf::Keyboard::W}, {sf::Keyboard::Down, sf::Keyboard::S}) +
        (tab ? (shift ? -1 : 1) : 0);
    const int keysHorizontal = keyDirection({sf::Keyboard::Left}, {sf::Keyboard::Right});
    const int keysPage =
        keyDirection({sf::Keyboard::Q, sf::Keyboard::PageUp}, {sf::Keyboard::E, sf::Keyboard::PageDown});
    // listResolutionsPressed asks for Space as well; where both matter, it has to be asked before
    // padMoves.
    const bool keysConfirm = anyKeyPressed({sf::Keyboard::Return, sf::Keyboard::Space});
    moves.byKeys = keysVertical != 0 || keysHorizontal != 0 || keysPage != 0 || keysConfirm;
    // D-pad up with the Down key gives -1 + 1 = 0, no move, though byKeys is still true.
    moves.vertical = std::clamp(moves.vertical + keysVertical, -1, 1);
    moves.horizontal = std::clamp(moves.horizontal + keysHorizontal, -1, 1);
    moves.page = std::clamp(moves.page + keysPage, -1, 1);
    moves.confirm = moves.confirm || keysConfirm;
    // The keys win when both moved; a step without moves leaves keysLast as it was, so the pointer
    // does not switch while nothing is pressed.
    if (moves.byKeys || padMoved)
        keysLast = moves.byKeys;
    return moves;
}

void pointWithHighlight()
{
    Input::setPointer(keysLast ? kb::Pointer::Keyboard : kb::Pointer::Gamepad);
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

int padPage()
{
    const bool less = anyPressed({PadButton::LeftShoulder});
    const bool more = anyPressed({PadButton::RightShoulder});
    return (more ? 1 : 0) - (less ? 1 : 0);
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
