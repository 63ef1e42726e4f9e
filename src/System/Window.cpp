#include <kobal/System/Window.hpp>

#include <kobal/System/Assert.hpp>
#include <kobal/System/Camera.hpp>
#include <kobal/System/Log.hpp>
#include <kobal/System/QuietSfmlErrors.hpp>
#include <kobal/System/Settings.hpp>
#include <kobal/System/VideoModeProvider.hpp>

#include <SFML/System/Clock.hpp>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <iostream>
#include <numeric>

namespace kb
{
namespace
{
// Every question about the desktop opens a display connection and asks XRandR: about 0.1 s under Xvfb,
// and some drivers stall on it too, while start-up asks four times. The answer is kept for the whole run,
// as SFML keeps its list of fullscreen modes; it is also the true desktop when a fullscreen window has
// changed the screen's resolution.
class SystemVideoModes : public VideoModeProvider
{
public:
    sf::VideoMode desktopMode() const override
    {
        static const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
        return desktop;
    }
    std::vector<sf::VideoMode> fullscreenModes() const override
    {
        return sf::VideoMode::getFullscreenModes();
    }
};

const SystemVideoModes systemVideoModes;
const VideoModeProvider* videoModes = &systemVideoModes;
Window::VsyncProbe vsyncProbe = &Window::measureVsync;

// SFML cannot ask the display for its refresh rate: we assume the common 60 Hz.
constexpr unsigned AssumedRefreshRate = 60;
constexpr int ProbeFrames = 5;
// Half a 60 Hz frame, in seconds: synced frames take longer on average, unsynced frames of a cleared
// window far less.
constexpr float ShortestSyncedFrame = 0.008f;
// Synced frames spend at most this share of their time computing; the rest is waiting.
constexpr double BusiestSyncedShare = 0.5;

// The processor time of the whole process, since software renderers draw in threads of their own. (So on
// POSIX systems; Windows' std::clock counts wall time, and a port needs GetProcessTimes.)
double processorSeconds()
{
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

void presentBlackFrame(sf::RenderWindow& window)
{
    window.clear(sf::Color::Black);
    window.display();
}

// SFML reports a missing swap control on every call; the pacing decision reports it once, in our words.
void askForVerticalSync(sf::RenderWindow& window, bool on)
{
    const QuietSfmlErrors quiet;
    window.setVerticalSyncEnabled(on);
}

bool syncTakesEffect(sf::RenderWindow& window)
{
    askForVerticalSync(window, true);
    if (vsyncProbe(window))
        return true;
    // A notice on the error stream: the standard output carries the game's answers, which scripts read
    // (the verdict of a checked replay).
    std::cerr << "Vertical sync has no effect here: frames are limited to " << AssumedRefreshRate
              << " per second." << std::endl;
    return false;
}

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
sf::Image Window::windowIcon;
unsigned Window::windowAntialiasing = 0;
unsigned Window::viewWidth = 1920;
float Window::aspectRatio = 0.f;
bool Window::cursorVisible = true;
bool Window::verticalSync = false;
unsigned Window::frameLimit = 0;
unsigned long Window::openings = 0;

void Window::create(std::uint32_t style, const sf::VideoMode& videoMode, const std::string& title,
                    unsigned antialiasingLevel, unsigned requestedViewWidth)
{
    KB_ASSERT(!m_window, "Window is already open");
    windowTitle = title;
    windowIcon = sf::Image(); // a new window starts with the system's icon until it is given one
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
    ++openings;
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
    applyIcon();
    m_window->setMouseCursorVisible(cursorVisible);
    m_window->setKeyRepeatEnabled(true);

    m_window->setActive(true);
    presentBlackFrame(*m_window);
    applyFramePacing();
}

void Window::setIcon(const std::string& fileName)
{
    windowIcon = sf::Image();
    if (!windowIcon.loadFromFile(fileName))
    {
        windowIcon = sf::Image();
        Log::stream << "Unable to load the window icon: " << fileName;
        Log::flush(Log::Warning);
    }
    applyIcon();
}

void Window::applyIcon()
{
    const sf::Vector2u size = windowIcon.getSize();
    if (m_window && size.x != 0 && size.y != 0)
        m_window->setIcon(size.x, size.y, windowIcon.getPixelsPtr());
}

void Window::applyFramePacing()
{
    if (!m_window)
        return;
    // Vertical sync and a frame limit together stutter: the window gets one or the other, never both.
    verticalSync = Settings::vsync() && syncTakesEffect(*m_window);
    frameLimit = verticalSync ? 0 : AssumedRefreshRate;
    askForVerticalSync(*m_window, verticalSync);
    m_window->setFramerateLimit(frameLimit);
}

// SFML cannot tell whether vertical sync took effect, so we watch display(): synced, it sleeps until the
// display's refresh. Slow frames alone prove nothing, since a software renderer with antialiasing takes
// 10 ms a frame without any sync: the process must also have left the processor mostly idle meanwhile.
// The first frame is not timed, since drivers may queue a frame or two before they wait; the timed ones
// stop as soon as they add up to synced frames, so a working sync costs four or five refreshes.
bool Window::measureVsync(sf::RenderWindow& window)
{
    presentBlackFrame(window);
    const float synced = ShortestSyncedFrame * static_cast<float>(ProbeFrames);
    const sf::Clock clock; // real time, not the engine's time source: the display's waiting is measured
    const double busyBefore = processorSeconds();
    for (int frame = 0; frame < ProbeFrames; ++frame)
    {
        presentBlackFrame(window);
        const float elapsed = clock.getElapsedTime().asSeconds();
        if (elapsed >= synced)
            return processorSeconds() - busyBefore < elapsed * BusiestSyncedShare;
    }
    return false;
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

void Window::setVsyncProbe(VsyncProbe probe)
{
    vsyncProbe = probe ? probe : &Window::measureVsync;
}
} // namespace kb
