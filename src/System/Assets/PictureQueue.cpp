/*
 * Decodes a list of pictures on worker threads and hands them out in list order. Decoding may
 * finish in any order, so each result waits in the slot of its index until next() reaches it. The
 * constructor, next() and every finished worker call decodeWhileRoom(), which keeps the work
 * going; all of them hold m_mutex then.
 */
#include <kobal/System/Assets/PictureQueue.hpp>

#include <kobal/System/Assert.hpp>

#include <algorithm>
#include <thread>

namespace kb
{
namespace
{
std::size_t bytesOf(const DecodedPicture& picture)
{
    return std::size_t(picture.width()) * picture.height() * 4;
}
} // namespace

PictureQueue::PictureQueue(std::vector<std::string> files)
    : m_files(std::move(files)), m_workerCount(std::max(1u, std::thread::hardware_concurrency())),
      m_slots(m_files.size()),
      m_workers(m_files.empty() ? 0 : m_workerCount) // most manifests name no picture
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    decodeWhileRoom();
}

DecodedPicture PictureQueue::next()
{
    KB_ASSERT(m_taken < m_files.size(), "Every picture has been taken");
    std::unique_lock<std::mutex> lock(m_mutex);
    Slot& slot = m_slots[m_taken];
    // Waits for this picture, even when later ones are ready.
    m_decoded.wait(lock, [&] { return slot.decoded; });
    DecodedPicture picture = std::move(slot.picture);
    m_pendingBytes -= bytesOf(picture);
    ++m_taken;
    decodeWhileRoom();
    return picture;
}

void PictureQueue::decodeWhileRoom()
{
    // The budget is checked before a start, so pictures already being decoded can carry the total
    // past it.
    while (m_started < m_files.size() && m_started - m_finished < m_workerCount &&
           m_pendingBytes < PendingBudget)
        decode(m_started++);
}

void PictureQueue::decode(std::size_t index)
{
    m_workers.submit(
        [this, index]
        {
            DecodedPicture picture = DecodedPicture::decode(m_files[index]);
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                ++m_finished;
                m_pendingBytes += bytesOf(picture);
                m_slots[index].picture = std::move(picture);
                m_slots[index].decoded = true;
                decodeWhileRoom();
            }
            m_decoded.notify_all();
        });
}
} // namespace kb
