#pragma once

namespace kb
{
/// What the player points with: the mouse, a gamepad's right stick, or the keys that walk a menu's
/// highlight.
enum class Pointer
{
    Mouse,
    Gamepad,
    Keyboard,
};

/// The last of the mouse, the gamepad and the menus' keys to point. Its writers: the input state when the
/// mouse moves or clicks, the gamepad when its right stick moves or it goes away, and the menus when a pad
/// or the keys move their highlight. The mouse points when the process starts, and the value lives until it
/// ends. Kept apart from Input and Gamepad so that both can write it without reading each other.
namespace pointer
{
Pointer current();
void set(Pointer pointer);
} // namespace pointer
} // namespace kb
