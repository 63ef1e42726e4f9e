#pragma once

#include "Controls/ScreenshotKey.hpp"
#include "Screenshots/ScreenshotNotice.hpp"
#include "Screenshots/ScreenshotWriter.hpp"

#include <SFML/Window/Event.hpp>

#include <ctime>
#include <string>

namespace sf
{
class Image;
class RenderTarget;
} // namespace sf

/// F12's screenshots, from every screen: the key asks the engine for the next frame it composes
/// (kb::SceneManager::captureNextFrame), which the writer keeps as a PNG in the screenshots folder, named by
/// the local time of the press; the notice says how it went. Nothing here reaches the game: the key is read
/// from the window's events, the picture from what was drawn, the time from the calendar.
class Screenshots
{
public:
    /// The local date and time of a press (screenshotname::localNow); tests make up their own.
    using Calendar = std::tm (*)();

    /// The "screenshots" folder beside `settingsFile`.
    static std::string folderBeside(const std::string& settingsFile);

    Screenshots() = default;
    /// Drops a capture asked for and not yet made, which would reach this object.
    ~Screenshots();

    Screenshots(const Screenshots&) = delete;
    Screenshots& operator=(const Screenshots&) = delete;

    /// Where the pictures go from now on (UTF-8); the folder is made with the first of them.
    void setFolder(std::string folder) { m_folder = std::move(folder); }
    const std::string& folder() const { return m_folder; }
    void setCalendar(Calendar calendar) { m_calendar = calendar; }

    /// A new press of F12 asks for the next composed frame.
    void handleEvent(const sf::Event& event);
    /// Tells of the pictures written since the last frame (the notice, and a line in the log), and draws the
    /// notice: the engine's last layer, over the frame after its capture.
    void drawNotice(sf::RenderTarget& target);

    ScreenshotWriter& writer() { return m_writer; }
    const ScreenshotNotice& notice() const { return m_notice; }

private:
    void take(const sf::Image& frame, const std::string& stamp);
    void tell(const ScreenshotResult& result);

    ScreenshotKey m_key;
    Calendar m_calendar = nullptr;
    std::string m_folder;
    /// Captures asked for and not yet handed over.
    int m_asked = 0;
    ScreenshotNotice m_notice;
    /// Last, so that it is destroyed first: the pictures still waiting are written before the rest goes.
    ScreenshotWriter m_writer;
};
