#pragma once

#include <cstdint>

/// The screen modes of the settings file: 0 windowed, 1 fullscreen, 2 full windowed (a borderless window
/// the size of the desktop). Any other number opens like a plain window.
namespace screenmode
{
/// The SFML window style that opens `screenMode`.
std::uint32_t windowStyle(unsigned screenMode);
/// The mode whose video mode the window takes: an unknown mode opens at the windowed resolution rather
/// than at 0 x 0.
unsigned known(unsigned screenMode);
} // namespace screenmode
