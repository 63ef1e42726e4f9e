#pragma once

#include <kobal/System/Assets/DecodedPicture.hpp>
#include <kobal/System/TaskPool.hpp>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace kb
{
/// Decodes a list of image files on worker threads while the caller takes the pictures one by one in the
/// list's order, so that decoding overlaps with whatever the caller does meanwhile. Decoded pictures that
/// wait to be taken hold at most PendingBudget bytes (one more per worker may be in flight), so a long
/// list never doubles the memory of the textures it becomes.
class PictureQueue
{
public:
    static constexpr std::size_t PendingBudget = std::size_t(256) << 20;

    explicit PictureQueue(std::vector<std::string> files);
    /// Waits for the decodes in flight; pictures never taken are dropped.
    ~PictureQueue() = default;

    PictureQueue(const PictureQueue&) = delete;
    PictureQueue& operator=(const PictureQueue&) = delete;

    const std::vector<std::string>& files() const { return m_files; }

    /// The next file's picture, empty when it failed to decode; waits until it is ready. Taking more
    /// pictures than files is a programming error.
    DecodedPicture next();

private:
    struct Slot
    {
        DecodedPicture picture;
        bool decoded = false;
    };

    /// Starts decodes while a worker is free and the waiting pictures are within budget. Needs m_mutex.
    void decodeWhileRoom();
    void decode(std::size_t index);

    const std::vector<std::string> m_files;
    const std::size_t m_workerCount;
    std::vector<Slot> m_slots;
    std::size_t m_taken = 0;
    std::size_t m_started = 0;
    std::size_t m_finished = 0;
    std::size_t m_pendingBytes = 0;
    std::mutex m_mutex;
    std::condition_variable m_decoded;
    TaskPool m_workers; // last: stopped and joined before anything its tasks touch
};
} // namespace kb
