/*
 * Turns a key press into a capture request, the captured frame into a job for the writer, and the
 * writer's result into a notice and a log line. The request's callback points back at this object,
 * so the count of open requests tells the destructor whether any must be dropped. Written pictures
 * are reported only when the notice is drawn.
 */
#include "Screenshots/Screenshots.hpp"

#include "Screenshots/ScreenshotName.hpp"

#include <kobal/System/Log.hpp>
#include <kobal/System/SceneManager.hpp>

#include <SFML/Graphics/Image.hpp>

#include <filesystem>

std::string Screenshots::folderBeside(const std::string& settingsFile)
{
    return (std::filesystem::u8path(settingsFile).parent_path() / "screenshots").u8string();
}

Screenshots::~Screenshots()
{
    if (m_asked > 0)
        kb::SceneManager::dropCaptureRequests();
}

void Screenshots::handleEvent(const sf::Event& event)
{
    if (!m_key.pressedBy(event))
        return;
    // The time of the press names the picture, whenever the frame comes.
    const std::string stamp = screenshotname::stamp(m_calendar ? m_calendar() : screenshotname::localNow());
    ++m_asked;
    // The stamp is captured by value, because the callback runs after this function has returned.
    kb::SceneManager::captureNextFrame([this, stamp](const sf::Image& frame) { take(frame, stamp); });
}

void Screenshots::take(const sf::Image& frame, const std::string& stamp)
{
    --m_asked;
    // A refused frame never becomes a job, so no result would come from the writer and the failure
    // is told here.
    if (!m_writer.submit(frame, m_folder, stamp))
        tell(ScreenshotResult{false, "", "", "the screenshots before it are still being saved"});
}

void Screenshots::drawNotice(sf::RenderTarget& target)
{
    for (const ScreenshotResult& result : m_writer.takeResults())
        tell(result);
    m_notice.draw(target);
}

void Screenshots::tell(const ScreenshotResult& result)
{
    // The notice is the player's report; a dialog would stop the game, so the log's line is printed only.
    if (result.saved)
    {
        m_notice.show("Screenshot saved: " + result.fileName, false);
        kb::Log::stream << "Screenshot saved: " << result.path;
    }
    else
    {
        m_notice.show("Screenshot not saved: " + result.problem, true);
        kb::Log::stream << "Screenshot not saved: " << result.problem;
    }
    kb::Log::flush(kb::Log::Console);
}
