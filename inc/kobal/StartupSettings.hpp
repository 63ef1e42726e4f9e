#pragma once

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/VideoMode.hpp>

#include <cstdint>
#include <string>

namespace kb
{
/// What the application chooses before the window exists.
struct StartupSettings
{
    sf::VideoMode videoMode{1280, 720, 32};
    /// Width of the world view in world units; 0 uses the window width.
    unsigned viewWidth = 1280;
    std::string title = "Kobal window";
    /// A picture the desktop shows for the window (task bar, window switcher); none when empty.
    std::string iconFile;
    /// sf::Style bits: 1 title bar, 2 resize, 4 close, 8 fullscreen.
    std::uint32_t style = 4;
    unsigned antialiasingLevel = 0;
    sf::Vector2f gravity{0.f, 0.f};
    /// The game runs with nobody watching (a recorded game checked): the window never shows, nothing is
    /// heard, and no loading screen is drawn.
    bool hidden = false;
};
} // namespace kb
