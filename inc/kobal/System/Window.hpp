#pragma once

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Vector2.hpp>
#include <SFML/Window/VideoMode.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kb
{
class VideoModeProvider;

/// The one render window everything draws into, and the choice of its video modes.
class Window
{
public:
    /// The only window; null before create() and after destroy(). Replaced by recreate(), so callers
    /// must not keep a pointer to it across frames.
    static std::unique_ptr<sf::RenderWindow> m_window;

    // What the window was opened with, kept so that recreate() opens its successor alike. Written only by
    // this class (create, recreate, setIcon, setCursorVisible); they live for the process.
    static std::string windowTitle;
    /// Empty (zero size) when there is none.
    static sf::Image windowIcon;
    static unsigned windowAntialiasing;
    /// Field units across the view (1920 for the game).
    static unsigned viewWidth;
    /// Width over height of the current video mode.
    static float aspectRatio;
    static bool cursorVisible;
    /// The frame pacing last asked of the window: vertical sync, or a limit in frames per second (0 for
    /// none). Written only by applyFramePacing().
    static bool verticalSync;
    static unsigned frameLimit;
    /// How many windows have been opened: a new number is a new window, even one at the old one's address.
    /// Written only by open().
    static unsigned long openings;

    /// Answers whether vertical sync, just switched on for `window`, really makes display() wait.
    using VsyncProbe = bool (*)(sf::RenderWindow& window);

    /// Opens the window and shows a black frame at once. A second window is a programming error.
    static void create(std::uint32_t style, const sf::VideoMode& videoMode, const std::string& title,
                       unsigned antialiasingLevel, unsigned viewWidth);
    /// The picture the desktop shows for this window and every re-created one. A file that does not load is
    /// reported and the window keeps the system's icon.
    static void setIcon(const std::string& fileName);
    /// Re-opens the window in a new style and mode, keeping title, icon and antialiasing. No-op without a
    /// window.
    static void recreate(std::uint32_t style, const sf::VideoMode& videoMode);
    /// Closes and destroys the window.
    static void destroy();

    /// Paces the open window as Settings::vsync() asks: vertical sync where it works, else a frame limit at
    /// the display's rate, so that the loop sleeps instead of spinning. Every new window gets it.
    static void applyFramePacing();
    /// The default probe: times a few frames of a cleared window (well under 0.1 s).
    static bool measureVsync(sf::RenderWindow& window);

    /// Shows or hides the system mouse cursor over the window; kept across re-creation.
    static void setCursorVisible(bool visible);

    /// Size of the window in pixels, 0 x 0 without a window.
    static sf::Vector2u size();
    /// The world view is always viewWidth units wide and as tall as the window's shape requires.
    static sf::Vector2u viewSize();

    /// Default resolution of a screen mode: the desktop for fullscreen, one step smaller for a window.
    static sf::VideoMode selectVideoMode(bool fullscreen);
    /// The resolutions the settings screen offers, smallest first; also printed to standard output.
    static std::vector<sf::VideoMode> listResolutions();

    /// Replaces the system's video modes (tests); nullptr restores them. The provider must outlive its use.
    static void setVideoModeProvider(const VideoModeProvider* provider);
    /// Replaces the vertical sync probe (tests, benchmarks: no waiting, a chosen answer); nullptr restores
    /// measureVsync.
    static void setVsyncProbe(VsyncProbe probe);

private:
    static void open(std::uint32_t style, const sf::VideoMode& videoMode);
    static void applyIcon();
};
} // namespace kb
