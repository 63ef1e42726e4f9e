#pragma once

#include <SFML/System/Vector2.hpp>

#include <cstdint>

/// The screen modes of the settings file: 0 windowed, 1 fullscreen, 2 full windowed (a borderless window
/// the size of the desktop). Any other number opens like a plain window.
/// A screen mode by name; its value is the number the settings file keeps.
enum class ScreenMode : unsigned
{
    Windowed = 0,
    Fullscreen = 1,
    FullWindowed = 2,
};

namespace screenmode
{
/// The SFML window style that opens `screenMode`.
std::uint32_t windowStyle(unsigned screenMode);
/// The mode whose video mode the window takes: an unknown mode opens at the windowed resolution rather
/// than at 0 x 0.
unsigned known(unsigned screenMode);
/// The mode F11 and Alt+Enter switch to: fullscreen from a window, a window from either fullscreen mode.
unsigned toggled(unsigned screenMode);

/// Opens the window anew in `screenMode` and keeps it in the settings, as the settings screen's Apply
/// does: the mode is saved at once, `resolution` (the mode's own; full windowed takes the desktop and
/// ignores it) is stored for the next save.
void apply(unsigned screenMode, sf::Vector2u resolution);
/// Switches to the toggled() mode at the resolution the settings hold for it.
void toggle();
} // namespace screenmode
