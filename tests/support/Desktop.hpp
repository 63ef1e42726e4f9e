#pragma once

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/WindowHandle.hpp>

namespace test
{
/// The size of the icon a window shows the desktop ({0, 0} without one), as the desktop reads it: the
/// window's _NET_WM_ICON property on X11, its big icon on Windows.
sf::Vector2u iconOnTheDesktop(sf::WindowHandle window);
} // namespace test
