#pragma once

#include <SFML/Window/VideoMode.hpp>

#include <vector>

namespace kb
{
/// Where the desktop mode and the list of fullscreen modes come from. The default asks the system;
/// tests install their own list.
class VideoModeProvider
{
public:
    virtual ~VideoModeProvider() = default;

    virtual sf::VideoMode desktopMode() const = 0;
    /// Modes the system supports in fullscreen, best mode first.
    virtual std::vector<sf::VideoMode> fullscreenModes() const = 0;
};
} // namespace kb
