/*
 * Turns a mode number into an SFML window style, and replaces numbers above 2 with 0 for callers
 * needing a listed mode.
 */
#include "ScreenMode.hpp"

#include <SFML/Window/WindowStyle.hpp>

namespace screenmode
{
std::uint32_t windowStyle(unsigned screenMode)
{
    switch (screenMode)
    {
    case 1:
        return sf::Style::Fullscreen;
    case 2:
        return sf::Style::None;
    default:
        return sf::Style::Close;
    }
}

unsigned known(unsigned screenMode)
{
    return screenMode <= 2 ? screenMode : 0u;
}
} // namespace screenmode
