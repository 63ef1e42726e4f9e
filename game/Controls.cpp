/*
 * Answers what the player asks for by combining the controls bound to each action, looked up
 * through Bindings at each call. Held actions and thrust can be asked repeatedly, while the
 * pressed actions go through anyPressed(), which uses the presses up. Aiming alone bypasses the
 * bindings and reads the stick or the mouse directly.
 */
#include "Controls.hpp"

#include "Bindings.hpp"

#include <kobal/System/Gamepad.hpp>
#include <kobal/System/Input.hpp>
#include <kobal/System/Math.hpp>

#include <algorithm>
#include <cmath>

using kb::Gamepad;
using kb::Input;

namespace controls
{
namespace
{
/// Every control of the action is asked, so that all their presses are used up.
bool anyPressed(Action action)
{
    const ActionBindings& bindings = Bindings::of(action);
    // Below, pressed() stands left of the ||, since a true value on the left would skip the call
    // and leave that press for later.
    bool pressed = false;
    for (const auto* slots : {&bindings.keys, &bindings.pad})
        for (const Binding& binding : *slots)
            pressed = binding.pressed() || pressed;
    return pressed;
}

bool anyHeld(Action action)
{
    const ActionBindings& bindings = Bindings::of(action);
    // Asking doesn't use up a held control, so the first one found is enough.
    for (const auto* slots : {&bindings.keys, &bindings.pad})
        for (const Binding& binding : *slots)
            if (binding.held())
                return true;
    return false;
}

/// The keys and mouse buttons give all or nothing; the pad as far as its controls are pushed.
float keyAmount(Action action)
{
    const ActionBindings& bindings = Bindings::of(action);
    return std::any_of(bindings.keys.begin(), bindings.keys.end(), [](const Binding& b) { return b.held(); })
               ? 1.f
               : 0.f;
}

float padAmount(Action action)
{
    const ActionBindings& bindings = Bindings::of(action);
    // The strongest control counts, not the sum: 0.3 and 0.7 give 0.7.
    float amount = 0.f;
    for (const Binding& binding : bindings.pad)
        amount = std::max(amount, binding.amount());
    return amount;
}

float axis(Action negative, Action positive)
{
    const float keys = keyAmount(positive) - keyAmount(negative);
    const float pad = padAmount(positive) - padAmount(negative);
    // D with the stick half left gives 1 - 0.5 = 0.5; D with the stick fully right gives 2, cut to
    // 1.
    return std::clamp(keys + pad, -1.f, 1.f);
}
} // namespace

sf::Vector2f thrust()
{
    return {axis(Action::ThrustLeft, Action::ThrustRight), axis(Action::ThrustUp, Action::ThrustDown)};
}

bool thrustAsked()
{
    // Asks each direction by itself, as W and S together would make axis() 0.
    for (Action action : {Action::ThrustUp, Action::ThrustDown, Action::ThrustLeft, Action::ThrustRight})
        if (keyAmount(action) > 0.f || padAmount(action) > 0.f)
            return true;
    return false;
}

float aimAngle(sf::Vector2f from)
{
    const sf::Vector2f stick = Gamepad::aim();
    // A stick at exactly zero has no direction, and atan2 would turn it into 0, so the mouse
    // decides then.
    if (Input::pointer() == Input::Pointer::Gamepad && (stick.x != 0.f || stick.y != 0.f))
        return std::atan2(stick.y, stick.x);
    const sf::Vector2i mouse = Input::mouseWorldPosition();
    return kb::math::angleTo(from, sf::Vector2f(static_cast<float>(mouse.x), static_cast<float>(mouse.y)));
}

bool fireHeld()
{
    return anyHeld(Action::Fire);
}

bool chargePressed()
{
    return anyPressed(Action::Charge);
}

bool lashPressed()
{
    return anyPressed(Action::Lash);
}

bool fadeHeld()
{
    return anyHeld(Action::Fade);
}

bool stanceHeld()
{
    return anyHeld(Action::Stance);
}

bool pausePressed()
{
    return anyPressed(Action::Pause);
}
} // namespace controls
