#pragma once

namespace kb
{
/// What the player points with: the mouse, or a gamepad's right stick.
enum class Pointer
{
    Mouse,
    Gamepad,
};

/// The last of the mouse and the gamepad to point. Its writers: the input state when the mouse moves or
/// clicks, the gamepad when its right stick moves or it goes away, and the menus when a pad moves their
/// highlight. The mouse points when the process starts, and the value lives until it ends. Kept apart from
/// Input and Gamepad so that both can write it without reading each other.
namespace pointer
{
Pointer current();
void set(Pointer pointer);
} // namespace pointer
} // namespace kb
