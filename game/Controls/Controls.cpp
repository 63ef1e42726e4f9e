/*
 * Turns the bound controls into one StepActions per step and hands it to the game. beginLiveStep()
 * samples the devices and beginStep() takes ready-made actions; both replace `current`, from which
 * the readers below answer, so one of them has to run before a step's readers. Press readers mark
 * their press as seen, and aimAngle() fills in a live step's aim on its first call.
 * resumePressed() leaves the step out and asks the bindings directly.
 */
#include "Controls/Controls.hpp"

#include "Controls/Bindings.hpp"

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
    bool pressed = false;
    // pressed() stands left of the ||: with the operands swapped, the first hit would
    // short-circuit the rest and leave their presses for a later read.
    for (const auto* slots : {&bindings.keys, &bindings.pad})
        for (const Binding& binding : *slots)
            pressed = binding.pressed() || pressed;
    return pressed;
}

bool anyHeld(Action action)
{
    const ActionBindings& bindings = Bindings::of(action);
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

// Takes the strongest pad control, not the sum, so two controls bound to one action do not add up.
float padAmount(Action action)
{
    const ActionBindings& bindings = Bindings::of(action);
    float amount = 0.f;
    for (const Binding& binding : bindings.pad)
        amount = std::max(amount, binding.amount());
    return amount;
}

float axis(Action negative, Action positive)
{
    const float keys = keyAmount(positive) - keyAmount(negative);
    const float pad = padAmount(positive) - padAmount(negative);
    // A key for the positive side with the pad at 0.4 the same way makes 1.4, cut to 1; with the
    // pad at 0.4 the other way it makes 0.6.
    return std::clamp(keys + pad, -1.f, 1.f);
}

// Asks each direction by itself, because axis() gives 0 when opposite controls are held together.
bool liveThrustAsked()
{
    for (Action action : {Action::ThrustUp, Action::ThrustDown, Action::ThrustLeft, Action::ThrustRight})
        if (keyAmount(action) > 0.f || padAmount(action) > 0.f)
            return true;
    return false;
}

float liveAim(sf::Vector2f from)
{
    const sf::Vector2f stick = Gamepad::aim();
    // A resting stick has no direction, and atan2(0, 0) would turn the aim to angle 0; the mouse
    // decides instead.
    if (Input::pointer() == Input::Pointer::Gamepad && (stick.x != 0.f || stick.y != 0.f))
        return std::atan2(stick.y, stick.x);
    const sf::Vector2i mouse = Input::mouseWorldPosition();
    return kb::math::angleTo(from, sf::Vector2f(static_cast<float>(mouse.x), static_cast<float>(mouse.y)));
}

/// The step under way.
struct Step
{
    StepActions actions;
    // False for given actions, which keeps aimAngle() from overwriting their aim with the
    // devices'.
    bool live = false;
    bool aimRead = false;
    bool chargeSeen = false;
    bool lashSeen = false;
    bool pauseSeen = false;
};

Step current;

/// A press is the first reader's.
bool firstRead(bool pressed, bool& seen)
{
    // True once per step: the seen flag stays set until a new Step replaces this one. A read that
    // finds no press leaves it clear, so a pause set later by setStepPaused() can still be read.
    const bool fresh = pressed && !seen;
    seen = seen || pressed;
    return fresh;
}
} // namespace

void beginLiveStep()
{
    StepActions actions;
    actions.thrust = {axis(Action::ThrustLeft, Action::ThrustRight),
                      axis(Action::ThrustUp, Action::ThrustDown)};
    actions.thrustAsked = liveThrustAsked();
    actions.aim = current.actions.aim;
    actions.fire = anyHeld(Action::Fire);
    actions.charge = anyPressed(Action::Charge);
    actions.lash = anyPressed(Action::Lash);
    actions.fade = anyHeld(Action::Fade);
    actions.stance = anyHeld(Action::Stance);
    // Escape pauses whatever the pause is bound to: it is the way back of every menu, the pause menu's too.
    const bool escape = Input::wasKeyPressed(sf::Keyboard::Escape);
    // Both sources are read before they are joined, so an Escape press does not leave the pause
    // controls' own presses behind.
    actions.pause = anyPressed(Action::Pause) || escape;
    current = Step{actions, true};
}

void beginStep(const StepActions& actions)
{
    current = Step{actions, false};
}

const StepActions& stepActions()
{
    return current.actions;
}

void setStepPaused(bool paused)
{
    current.actions.pause = paused;
}

sf::Vector2f thrust()
{
    return current.actions.thrust;
}

bool thrustAsked()
{
    return current.actions.thrustAsked;
}

float aimAngle(sf::Vector2f from)
{
    // The first caller's `from` settles the aim for the whole step; later calls get the same angle
    // even from another position.
    if (current.live && !current.aimRead)
    {
        current.actions.aim = liveAim(from);
        current.aimRead = true;
    }
    return current.actions.aim;
}

bool fireHeld()
{
    return current.actions.fire;
}

bool chargePressed()
{
    return firstRead(current.actions.charge, current.chargeSeen);
}

bool lashPressed()
{
    return firstRead(current.actions.lash, current.lashSeen);
}

bool fadeHeld()
{
    return current.actions.fade;
}

bool stanceHeld()
{
    return current.actions.stance;
}

bool pausePressed()
{
    return firstRead(current.actions.pause, current.pauseSeen);
}

bool resumePressed()
{
    return anyPressed(Action::Pause);
}
} // namespace controls
