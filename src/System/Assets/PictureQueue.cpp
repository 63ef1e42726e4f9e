#include <kobal/System/Assets/PictureQueue.hpp>

#include <kobal/System/Assert.hpp>

#include <algorithm>
#include <thread>

namespace kb
{
namespace
{
std::size_t workerCount()
{
    return std::max(1u, std::thread::hardware_concurrency());
}

// Two pictures per worker keep every core busy while the caller uploads.
std::size_t picturesAhead()
{
    return 2 * workerCount();
}
} // namespace

PictureQueue::PictureQueue(std::vector<std::string> files)
    : m_files(std::move(files)), m_slots(m_files.size()), m_workers(workerCount())
{
    while (m_queued < std::min(m_files.size(), picturesAhead()))
        decodeLater(m_queued++);
}

DecodedPicture PictureQueue::next()
{
    KB_ASSERT(m_taken < m_files.size(), "Every picture has been taken");
    const std::size_t index = m_taken++;
    if (m_queued < m_files.size())
        decodeLater(m_queued++);

    std::unique_lock<std::mutex> lock(m_mutex);
    m_decoded.wait(lock, [&] { return m_slots[index].decoded; });
    return std::move(m_slots[index].picture);
}

void PictureQueue::decodeLater(std::size_t index)
{
    m_workers.submit(
        [this, index]
        {
            DecodedPicture picture = DecodedPicture::decode(m_files[index]);
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_slots[index].picture = std::move(picture);
                m_slots[index].decoded = true;
            }
            m_decoded.notify_all();
        });
}
} // namespace kb
