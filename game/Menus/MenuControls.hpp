#pragma once

#include "Controls/Binding.hpp"

/// The menus' own controls, which stay where they are whatever the player binds: the mouse points and
/// clicks, Escape goes back, and the keys or a gamepad walk a highlight — the arrow keys, W and S, Tab and
/// Shift+Tab, or the D-pad and the left stick. The presses asked for are used up, all of them, even when
/// one is enough.
namespace menucontrols
{
/// Escape.
bool backPressed();
/// The left mouse button chooses; the right one steps a setting back.
bool clickPressed();
bool clickHeld();
bool backClickPressed();
/// Space: the list of resolutions goes to standard output, for bug reports.
bool listResolutionsPressed();
/// A control that gives up waiting for a new binding: Escape, or, for a cell that waits for a pad control,
/// a mouse button, and for one that waits for a key, the pad's East.
bool stopsWait(Binding pressed, bool padCell);

/// The moves of one step from the pad and the keys, asked for all at once so that every one is used up.
struct PadMoves
{
    /// -1, 0 or 1 along each line from the D-pad and the left stick, or the keys: Up, W and Shift+Tab up,
    /// Down, S and Tab down, Left and Right.
    int vertical = 0;
    int horizontal = 0;
    /// -1, 0 or 1: the page before or after on a screen of pages, from the pad's shoulders (LB, RB) or the
    /// keys Q and E, PageUp and PageDown.
    int page = 0;
    /// South, Enter or Space chooses; East goes back (Escape is backPressed()); Start resumes a paused game.
    bool confirm = false;
    bool back = false;
    bool start = false;
    /// The keys made a move of these: the highlight shows for the keyboard.
    bool byKeys = false;
};
PadMoves padMoves();
/// What points once a highlight moved: the keyboard or the pad, whichever moved it last.
void pointWithHighlight();

/// The pad: -1, 0 or 1 along each line from the D-pad and the left stick; South chooses, East goes back,
/// Start resumes a paused game.
int padVertical();
int padHorizontal();
/// -1, 0 or 1 from the left and the right shoulder.
int padPage();
bool padConfirmPressed();
bool padBackPressed();
bool padStartPressed();
} // namespace menucontrols
