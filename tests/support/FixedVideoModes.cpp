/*
 * Registers the object as the engine's video mode provider while it lives, and takes the provider
 * away again at the end.
 */
#include "support/FixedVideoModes.hpp"

#include <kobal/System/Window.hpp>

namespace test
{
FixedVideoModes::FixedVideoModes(sf::VideoMode desktop, std::vector<sf::VideoMode> modes)
    : m_desktop(desktop), m_modes(std::move(modes))
{
    // The engine is handed this very address, so the object must not move; copying is deleted for
    // that.
    kb::Window::setVideoModeProvider(this);
}

FixedVideoModes::~FixedVideoModes()
{
    kb::Window::setVideoModeProvider(nullptr);
}

FixedVideoModes FixedVideoModes::fullHd()
{
    // Returned as a temporary, it is built directly in the caller's variable, so the registered
    // address stays right.
    return FixedVideoModes({1920, 1080, 32}, {{1920, 1080, 32},
                                              {1680, 1050, 32},
                                              {1600, 900, 32},
                                              {1280, 1024, 32},
                                              {1280, 720, 32},
                                              {1024, 768, 32},
                                              {800, 600, 32},
                                              {1920, 1080, 16}});
}
} // namespace test
