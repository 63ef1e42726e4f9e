#pragma once

#include "Controls/Binding.hpp"
#include "support/ScriptedDevices.hpp"

namespace test
{
/// Holds a control down or lets it go, as a player does, through `devices`: a key, a mouse button, or a
/// button, trigger, D-pad or stick direction of pad 0 pushed all the way, as the layout in use numbers it.
/// The window hears of it at its next event pump.
void pushControl(ScriptedDevices& devices, Binding control, bool down);
} // namespace test
