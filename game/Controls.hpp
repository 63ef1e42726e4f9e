#pragma once

#include <SFML/System/Vector2.hpp>

/// What the player's controls mean in a fight, from the keyboard and mouse or from a gamepad; either works
/// at any time. Each action reads the controls bound to it (see Bindings); the defaults are named below.
/// The presses asked for are used up, all of them, even when one is enough.
namespace controls
{
/// Thrust along x and y, each -1 ... 1: keys and mouse buttons give full thrust, pad controls as far as
/// they are pushed (the left stick as much as it is tilted); together never more than the keys alone.
/// W/A/S/D and the left stick.
sf::Vector2f thrust();
/// Any thrust is asked for, even by controls that cancel out.
bool thrustAsked();
/// The direction the player aims from `from` (play-field pixels), in radians: toward the mouse, or along
/// the right stick since it last moved (kept while the stick rests) until the mouse moves again.
float aimAngle(sf::Vector2f from);

/// Left mouse button, or the right trigger.
bool fireHeld();
/// Right mouse button, or the left trigger or left shoulder button.
bool chargePressed();
/// E, or South (A / Cross).
bool lashPressed();
/// Shift, or East (B / Circle).
bool fadeHeld();
/// Space, or North (Y / Triangle).
bool stanceHeld();
/// Escape, or Start.
bool pausePressed();
} // namespace controls
