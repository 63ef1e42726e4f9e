/*
 * Merges keyboard, mouse and gamepad into one answer per action. Held controls and thrust combine
 * both devices, while aiming follows whichever pointer was used last. Press queries use up what
 * they read, so those functions ask every device first and combine the answers afterwards.
 */
#include "Controls.hpp"

#include <kobal/System/Gamepad.hpp>
#include <kobal/System/Input.hpp>
#include <kobal/System/Math.hpp>

#include <algorithm>
#include <cmath>

using kb::Gamepad;
using kb::Input;
using kb::PadButton;

namespace controls
{
namespace
{
float keyAxis(sf::Keyboard::Key negative, sf::Keyboard::Key positive)
{
    // Opposite keys held together cancel to 0.
    return (Input::isKeyHeld(positive) ? 1.f : 0.f) - (Input::isKeyHeld(negative) ? 1.f : 0.f);
}
} // namespace

sf::Vector2f thrust()
{
    // Clamped per axis: D with the stick at 0.5 gives 1, D with the stick at -0.4 gives 0.6. W is
    // the negative key because y grows downward.
    const sf::Vector2f stick = Gamepad::leftStick();
    return {std::clamp(keyAxis(sf::Keyboard::A, sf::Keyboard::D) + stick.x, -1.f, 1.f),
            std::clamp(keyAxis(sf::Keyboard::W, sf::Keyboard::S) + stick.y, -1.f, 1.f)};
}

float aimAngle(sf::Vector2f from)
{
    const sf::Vector2f stick = Gamepad::aim();
    // A stick at (0, 0) has no direction, and atan2 would turn it into angle 0, so the mouse
    // decides then.
    if (Input::pointer() == Input::Pointer::Gamepad && (stick.x != 0.f || stick.y != 0.f))
        return std::atan2(stick.y, stick.x);
    const sf::Vector2i mouse = Input::mouseWorldPosition();
    return kb::math::angleTo(from, sf::Vector2f(static_cast<float>(mouse.x), static_cast<float>(mouse.y)));
}

bool fireHeld()
{
    return Input::isMouseButtonHeld(sf::Mouse::Left) || Gamepad::isHeld(PadButton::RightTrigger);
}

bool chargePressed()
{
    // Three separate reads, because || would stop at the first true one and leave the other
    // presses to trigger a second charge later.
    const bool mouse = Input::wasMouseButtonPressed(sf::Mouse::Right);
    const bool trigger = Gamepad::wasPressed(PadButton::LeftTrigger);
    const bool shoulder = Gamepad::wasPressed(PadButton::LeftShoulder);
    return mouse || trigger || shoulder;
}

bool lashPressed()
{
    // Read apart for the same reason as in chargePressed().
    const bool key = Input::wasKeyPressed(sf::Keyboard::E);
    const bool pad = Gamepad::wasPressed(PadButton::South);
    return key || pad;
}

bool fadeHeld()
{
    return Input::isKeyHeld(sf::Keyboard::LShift) || Input::isKeyHeld(sf::Keyboard::RShift) ||
           Gamepad::isHeld(PadButton::East);
}

bool stanceHeld()
{
    return Input::isKeyHeld(sf::Keyboard::Space) || Gamepad::isHeld(PadButton::North);
}

bool pausePressed()
{
    // A press left unread here could toggle the pause again on a later call.
    const bool key = Input::wasKeyPressed(sf::Keyboard::Escape);
    const bool pad = Gamepad::wasPressed(PadButton::Start);
    return key || pad;
}
} // namespace controls
