/*
 * Turns a control binding into calls on the scripted devices that hold it down or let it go.
 * pushControl chooses by device; a pad control goes on to pushPad, which first looks for it among
 * the axis directions and otherwise presses the button the layout in use numbers for it.
 */
#include "support/ScriptedControls.hpp"

#include <kobal/System/Gamepad.hpp>

#include <gtest/gtest.h>

using kb::PadButton;

namespace test
{
namespace
{
/// The analog controls and the way their axis goes when they are pushed.
struct PadAxisPush
{
    PadButton button;
    kb::PadAxis axis;
    float direction;
};
// A control is listed once, since pushPad stops at the first match.
const PadAxisPush AxisPushes[] = {
    {PadButton::LeftTrigger, kb::PadAxis::LeftTrigger, 1.f},
    {PadButton::RightTrigger, kb::PadAxis::RightTrigger, 1.f},
    {PadButton::DpadUp, kb::PadAxis::DpadY, -1.f},
    {PadButton::DpadDown, kb::PadAxis::DpadY, 1.f},
    {PadButton::DpadLeft, kb::PadAxis::DpadX, -1.f},
    {PadButton::DpadRight, kb::PadAxis::DpadX, 1.f},
    {PadButton::LeftStickUp, kb::PadAxis::LeftY, -1.f},
    {PadButton::LeftStickDown, kb::PadAxis::LeftY, 1.f},
    {PadButton::LeftStickLeft, kb::PadAxis::LeftX, -1.f},
    {PadButton::LeftStickRight, kb::PadAxis::LeftX, 1.f},
};

void pushPad(ScriptedDevices& devices, PadButton button, bool down)
{
    const kb::PadLayout& layout = kb::Gamepad::layout();
    for (const PadAxisPush& push : AxisPushes)
    {
        if (push.button != button)
            continue;
        const auto& source = layout.axes[static_cast<std::size_t>(push.axis)];
        const bool trigger = push.axis == kb::PadAxis::LeftTrigger || push.axis == kb::PadAxis::RightTrigger;
        // An inverted source flips the sign: DpadUp goes to -100 on a plain axis and to 100 on an
        // inverted one.
        const float pushed = 100.f * push.direction * (source.inverted ? -1.f : 1.f);
        // Letting go of one direction centres the whole axis, even if the opposite direction was
        // pushed last. Triggers return to the layout's own rest value instead.
        devices.movePadAxis(0, source.axis, down ? pushed : (trigger ? layout.triggerRest : 0.f));
        return;
    }
    const int number = layout.buttons[static_cast<std::size_t>(button)];
    // Checked before the cast, which would turn a negative number into a huge unsigned one. The
    // assertion leaves only pushPad; the caller runs on.
    ASSERT_GE(number, 0) << "the layout has no such button";
    down ? devices.pressPadButton(0, static_cast<unsigned>(number))
         : devices.releasePadButton(0, static_cast<unsigned>(number));
}
} // namespace

void pushControl(ScriptedDevices& devices, Binding control, bool down)
{
    using Key = sf::Keyboard::Key;
    switch (control.device)
    {
    case Binding::Device::Key:
        down ? devices.pressKey(static_cast<Key>(control.code))
             : devices.releaseKey(static_cast<Key>(control.code));
        break;
    case Binding::Device::Mouse:
        down ? devices.pressButton(static_cast<sf::Mouse::Button>(control.code))
             : devices.releaseButton(static_cast<sf::Mouse::Button>(control.code));
        break;
    case Binding::Device::Pad:
        pushPad(devices, static_cast<PadButton>(control.code), down);
        break;
    default:
        FAIL() << "no control to push";
    }
}
} // namespace test
