/*
 * Translates the settings' mode number into a window style and carries out a change of mode:
 * toggle() picks the target mode and its stored resolution, and apply() puts them in the settings
 * and reopens the window.
 */
#include "Controls/ScreenMode.hpp"

#include <kobal/System/Settings.hpp>
#include <kobal/System/Window.hpp>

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

unsigned toggled(unsigned screenMode)
{
    // Mode 2 goes to 0, while an unknown mode such as 7 counts as 0 and so goes to 1.
    return known(screenMode) == 0 ? 1u : 0u;
}

void apply(unsigned screenMode, sf::Vector2u resolution)
{
    kb::Settings::setScreenMode(screenMode);
    if (screenMode == 0 || screenMode == 1)
        kb::Settings::setResolution(screenMode == 1, resolution.x, resolution.y);
    // Comes after the setters because the style and video mode are read back from the settings.
    kb::Window::recreate(windowStyle(kb::Settings::screenMode()), kb::Settings::videoMode(screenMode));
    kb::Window::setCursorVisible(false); // the game draws its own cursor
}

void toggle()
{
    const unsigned mode = toggled(kb::Settings::screenMode());
    const sf::VideoMode videoMode = kb::Settings::videoMode(mode);
    apply(mode, {videoMode.width, videoMode.height});
}
} // namespace screenmode
