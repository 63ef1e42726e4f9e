/*
 * Passes pictures through a queue from the submitting thread to one worker thread, whose results
 * come back through a second list. One mutex guards the queue, the results and the stop flag, and
 * is released while a picture is encoded and written. A single condition variable signals each
 * change: a new job, a finished one, or the stop.
 */
#include "Screenshots/ScreenshotWriter.hpp"

#include "Screenshots/ScreenshotName.hpp"

#include <kobal/System/Assets/EncodedPicture.hpp>
#include <kobal/System/Platform.hpp>

#include <filesystem>
#include <utility>

namespace fs = std::filesystem;

namespace
{
ScreenshotResult failure(std::string problem)
{
    ScreenshotResult result;
    result.problem = std::move(problem);
    return result;
}

bool makeFolder(const fs::path& folder)
{
    std::error_code error;
    fs::create_directories(folder, error);
    // Judged by whether the folder is there, not by what create_directories returns, which is
    // false for a folder that already exists.
    return fs::is_directory(folder, error);
}
} // namespace

ScreenshotWriter::~ScreenshotWriter()
{
    // No picture was ever queued, so there is no thread to join.
    if (!m_thread.joinable())
        return;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

bool ScreenshotWriter::submit(sf::Image frame, std::string folder, std::string stamp)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_jobs.size() >= MostWaiting)
            return false;
        m_jobs.push_back({std::move(frame), std::move(folder), std::move(stamp)});
        if (!m_thread.joinable())
            m_thread = std::thread([this] { work(); });
    }
    m_changed.notify_all();
    return true;
}

std::vector<ScreenshotResult> ScreenshotWriter::takeResults()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<ScreenshotResult> results;
    // The swap leaves the member list empty, so each result is handed out once.
    results.swap(m_results);
    return results;
}

void ScreenshotWriter::waitUntilIdle()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return m_jobs.empty(); });
}

// A job leaves the queue only once written, so that waitUntilIdle() waits for it too; only this thread
// takes jobs out, and submit() adds at the back.
void ScreenshotWriter::work()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;)
    {
        m_changed.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
        if (m_jobs.empty())
            return; // stopped, with nothing left to write
        // The reference stays good while the lock is released: adding at the back of a deque does
        // not move its elements.
        const Job& job = m_jobs.front();
        lock.unlock();
        ScreenshotResult result = write(job.frame, job.folder, job.stamp);
        lock.lock();
        // The result goes in before the job leaves, so whoever waitUntilIdle() lets go finds it
        // with takeResults().
        m_results.push_back(std::move(result));
        m_jobs.pop_front();
        m_changed.notify_all();
    }
}

ScreenshotResult ScreenshotWriter::write(const sf::Image& frame, const std::string& folder,
                                         const std::string& stamp)
{
    const fs::path where = fs::u8path(folder);
    if (!makeFolder(where))
        return failure("cannot make the folder " + folder);
    std::string png;
    const sf::Vector2u size = frame.getSize();
    if (!kb::encodePng(frame.getPixelsPtr(), size.x, size.y, png))
        return failure("out of memory");
    // A taken name is found out by trying to create the file, not by looking first: with "x.png"
    // and "x-2.png" there, the third try makes "x-3.png".
    for (int copy = 1; copy <= MostCopies; ++copy)
    {
        const std::string name = screenshotname::fileName(stamp, copy);
        const std::string path = (where / fs::u8path(name)).u8string();
        switch (kb::platform::createFile(path, png).outcome)
        {
        case kb::platform::Creation::Created:
            return {true, name, path, ""};
        case kb::platform::Creation::Taken:
            continue;
        case kb::platform::Creation::DiskFull:
            return failure("the disk is full");
        case kb::platform::Creation::Failed:
            return failure("cannot write into " + folder);
        }
    }
    return failure("too many screenshots in one second");
}
