#pragma once

#include <kobal/System/VideoModeProvider.hpp>

namespace test
{
/// A desktop and a fullscreen mode list chosen by the test; installed for its lifetime.
class FixedVideoModes : public kb::VideoModeProvider
{
public:
    FixedVideoModes(sf::VideoMode desktop, std::vector<sf::VideoMode> modes);
    ~FixedVideoModes() override;

    FixedVideoModes(const FixedVideoModes&) = delete;
    FixedVideoModes& operator=(const FixedVideoModes&) = delete;

    sf::VideoMode desktopMode() const override { return m_desktop; }
    std::vector<sf::VideoMode> fullscreenModes() const override { return m_modes; }

    /// A 1920 x 1080 desktop with the usual modes of such a monitor, best first.
    static FixedVideoModes fullHd();

private:
    sf::VideoMode m_desktop;
    std::vector<sf::VideoMode> m_modes;
};
} // namespace test
