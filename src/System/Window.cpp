#include <kobal/System/Window.hpp>

#include <kobal/System/Assert.hpp>
#include <kobal/System/Camera.hpp>
#include <kobal/System/VideoModeProvider.hpp>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <numeric>

namespace kb
{
namespace
{
class SystemVideoModes : public VideoModeProvider
{
public:
    sf::VideoMode desktopMode() const override { return sf::VideoMode::getDesktopMode(); }
    std::vector<sf::VideoMode> fullscreenModes() const override
    {
        return sf::VideoMode::getFullscreenModes();
    }
};

const SystemVideoModes systemVideoModes;
const VideoModeProvider* videoModes = &systemVideoModes;

float shapeOf(const sf::VideoMode& mode)
{
    return static_cast<float>(mode.width) / static_cast<float>(mode.height);
}

bool sameMode(const sf::VideoMode& a, const sf::VideoMode& b)
{
    return a.width == b.width && a.height == b.height && a.bitsPerPixel == b.bitsPerPixel;
}

std::string ratioText(const sf::VideoMode& mode)
{
    const unsigned divisor = std::gcd(mode.width, mode.height);
    const unsigned x = divisor ? mode.width / divisor : mode.width;
    const unsigned y = divisor ? mode.height / divisor : mode.height;
    if (x == 8 && y == 5)
        return "16:10"; // the name everybody uses for this shape
    return std::to_string(x) + ":" + std::to_string(y);
}
} // namespace

std::unique_ptr<sf::RenderWindow> Window::m_window;
std::string Window::windowTitle;
unsigned Window::windowAntialiasing = 0;
unsigned Window::viewWidth = 1920;
float Window::aspectRatio = 0.f;
bool Window::cursorVisible = true;

void Window::create(std::uint32_t style, const sf::VideoMode& videoMode, const std::string& title,
                    unsigned antialiasingLevel, unsigned requestedViewWidth)
{
    KB_ASSERT(!m_window, "Window is already open");
    windowTitle = title;
    windowAntialiasing = antialiasingLevel;
    open(style, videoMode);
    viewWidth = requestedViewWidth != 0 ? requestedViewWidth : m_window->getSize().x;
    Camera::applyViewSize();
}

void Window::recreate(std::uint32_t style, const sf::VideoMode& videoMode)
{
    if (!m_window)
        return;
    m_window.reset();
    open(style, videoMode);
    Camera::applyViewSize();
}

void Window::destroy()
{
    if (m_window)
        m_window->close();
    m_window.reset();
}

void Window::open(std::uint32_t style, const sf::VideoMode& videoMode)
{
    const sf::ContextSettings context(0, 0, windowAntialiasing, 2, 0);
    m_window = std::make_unique<sf::RenderWindow>(videoMode, windowTitle, style, context);
    KB_ASSERT(m_window, "Allocation failed");
    aspectRatio = videoMode.height != 0 ? shapeOf(videoMode) : 1.f;

    // Borderless and fullscreen windows cover the screen from its corner; a framed one starts centred
    // (window managers may still move it).
    const sf::VideoMode desktop = videoModes->desktopMode();
    const bool coversScreen = style == sf::Style::None || (style & sf::Style::Fullscreen) != 0;
    const int x =
        coversScreen ? 0 : (static_cast<int>(desktop.width) - static_cast<int>(videoMode.width)) / 2;
    const int y =
        coversScreen ? 0 : (static_cast<int>(desktop.height) - static_cast<int>(videoMode.height)) / 2;
    m_window->setPosition({std::max(x, 0), std::max(y, 0)});

    // A new window starts with the system's defaults: apply what the game has chosen.
    m_window->setMouseCursorVisible(cursorVisible);
    m_window->setKeyRepeatEnabled(true);

    m_window->setActive(true);
    m_window->clear(sf::Color::Black);
    m_window->display();
}

void Window::setCursorVisible(bool visible)
{
    cursorVisible = visible;
    if (m_window)
        m_window->setMouseCursorVisible(visible);
}

sf::Vector2u Window::size()
{
    return m_window ? m_window->getSize() : sf::Vector2u(0, 0);
}

sf::Vector2u Window::viewSize()
{
    const float ratio = aspectRatio > 0.f ? aspectRatio : 1.f;
    return {viewWidth, static_cast<unsigned>(std::ceil(static_cast<float>(viewWidth) / ratio))};
}

sf::VideoMode Window::selectVideoMode(bool fullscreen)
{
    const sf::VideoMode desktop = videoModes->desktopMode();
    const std::vector<sf::VideoMode> modes = videoModes->fullscreenModes();
    if (fullscreen && !modes.empty() && sameMode(desktop, modes.front()))
        return desktop;

    const float desktopShape = shapeOf(desktop);
    for (const sf::VideoMode& mode : modes)
    {
        if (mode.bitsPerPixel == desktop.bitsPerPixel && mode.width < desktop.width && mode.height != 0 &&
            std::abs(shapeOf(mode) - desktopShape) <= 0.001f)
            return mode;
    }
    return desktop;
}

std::vector<sf::VideoMode> Window::listResolutions()
{
    const sf::VideoMode desktop = videoModes->desktopMode();
    const std::vector<sf::VideoMode> modes = videoModes->fullscreenModes();

    std::vector<sf::VideoMode> kept;
    if (!modes.empty())
    {
        const unsigned depth = modes.front().bitsPerPixel;
        std::copy_if(modes.begin(), modes.end(), std::back_inserter(kept),
                     [&](const sf::VideoMode& mode)
                     {
                         return mode.bitsPerPixel == depth && mode.width >= 1024 &&
                                mode.width <= desktop.width && mode.height <= desktop.height;
                     });
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const sf::VideoMode& a, const sf::VideoMode& b) {
                         return static_cast<unsigned long>(a.width) * a.height <
                                static_cast<unsigned long>(b.width) * b.height;
                     });

    std::cout << std::string(60, '=') << '\n';
    for (const sf::VideoMode& mode : kept)
        std::cout << mode.width << " x " << mode.height << " (" << ratioText(mode) << ")\n";
    std::cout.flush();
    return kept;
}

void Window::setVideoModeProvider(const VideoModeProvider* provider)
{
    videoModes = provider ? provider : &systemVideoModes;
}
} // namespace kb
