#pragma once

#include <SFML/Graphics/Image.hpp>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

/// What became of one screenshot.
struct ScreenshotResult
{
    bool saved = false;
    std::string fileName; ///< the name it was given, when saved
    std::string path;     ///< UTF-8, when saved
    std::string problem;  ///< why it was not saved, for the player
};

/// Encodes screenshots as PNG files and writes them on a thread of its own, one after another in the order
/// they were taken: a picture of the whole window takes longer to encode than a frame lasts. Each file is
/// written beside its name and renamed into place only when whole, never over an existing file: a picture
/// whose name is taken gets the next free "-2", "-3"... The folder is made when it is missing. The thread
/// starts with the first picture.
class ScreenshotWriter
{
public:
    /// Pictures waiting at most, the one being written among them: each holds a whole frame in memory.
    static constexpr std::size_t MostWaiting = 8;
    /// Copies of one second's name tried before a picture is given up.
    static constexpr int MostCopies = 999;

    ScreenshotWriter() = default;
    /// Waits for the pictures not yet written: one taken just before the game closes is kept too.
    ~ScreenshotWriter();

    ScreenshotWriter(const ScreenshotWriter&) = delete;
    ScreenshotWriter& operator=(const ScreenshotWriter&) = delete;

    /// Queues `frame` to be written into `folder` (UTF-8) under `stamp` (ScreenshotName.hpp). False, and
    /// nothing queued, while MostWaiting pictures wait.
    bool submit(sf::Image frame, std::string folder, std::string stamp);
    /// The results of the pictures finished since the last call, oldest first.
    std::vector<ScreenshotResult> takeResults();
    /// Returns once every queued picture is written (closing, tests).
    void waitUntilIdle();

    /// Encodes and writes one picture, on the calling thread.
    static ScreenshotResult write(const sf::Image& frame, const std::string& folder,
                                  const std::string& stamp);

private:
    struct Job
    {
        sf::Image frame;
        std::string folder;
        std::string stamp;
    };

    void work();

    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    /// The pictures not yet written, the one being written first.
    std::deque<Job> m_jobs;
    std::vector<ScreenshotResult> m_results;
    bool m_stop = false;
};
