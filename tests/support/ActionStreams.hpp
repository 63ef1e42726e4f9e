#pragma once

#include "Replay/Replay.hpp"

#include <cstdint>
#include <vector>

namespace test
{
/// The actions of a busy player at the keyboard and mouse, made up but shaped like a real fight: the ship
/// flies with momentum under the thrust keys (changed a few times a second), the camera follows it with a
/// lag, the mouse rests and then sweeps in pixel steps to new targets (moving about half the time), and
/// the aim is the angle from the ship to the mouse in the play field, as the controls compute it. Fire is
/// held most of the time; charge, lash, fade, stance and pause come now and then. The same seed gives the
/// same stream on every platform.
std::vector<StepActions> busyMouseRun(std::uint32_t steps, std::uint32_t seed);

/// The same fight with a gamepad: the left stick's thrust and the right stick's aim change by small amounts
/// in most steps while the sticks move.
std::vector<StepActions> busyPadRun(std::uint32_t steps, std::uint32_t seed);

/// A replay of `steps` steps in which the player does nothing, for the running game.
Replay idleReplay(std::uint32_t steps);
} // namespace test
