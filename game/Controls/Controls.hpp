#pragma once

#include "Controls/StepActions.hpp"

#include <SFML/System/Vector2.hpp>

/// What the player's controls mean in a fight, from the keyboard and mouse or from a gamepad; either works
/// at any time. Each action reads the controls bound to it (see Bindings); the defaults are named below.
///
/// The game reads the actions of one step at a time: a step begins either from the live controls, which
/// are read then (their presses used up, all of them, even when one is enough), or from a recorded step
/// of a replay. Within the step every read gives the same, except that a press is only seen by its first
/// reader. stepActions() is what the step gave, for the recorder.
namespace controls
{
/// Reads the live controls for a new step. The aim is read when the step first asks for it, from where
/// the ship is then; a step that never asks keeps the last step's.
void beginLiveStep();
/// A new step that gives exactly `actions`.
void beginStep(const StepActions& actions);
/// Everything this step gave so far, presses included whether or not they were read.
const StepActions& stepActions();
/// Records in this step's actions that the game paused in it, for whatever reason: a replay must pause
/// where the recorded game did.
void setStepPaused(bool paused);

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
/// Escape, whatever is bound, or the pause's controls (by default also Start): pauses the game (or, in a
/// recorded step, the game paused in it).
bool pausePressed();
/// The pause control pressed now, read from the controls themselves: a paused game takes no steps, so the
/// pause menu resumes with this (and with Escape, its way back). No mouse button, so no click is taken.
bool resumePressed();
} // namespace controls
