#pragma once

#include <kobal/Game/TaskPool.hpp>
#include <kobal/System/Assets/DecodedPicture.hpp>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace kb
{
/// Decodes a list of image files on worker threads while the caller takes the pictures one by one in the
/// list's order, so that decoding the next files overlaps with uploading this one. Workers stay at most a
/// few pictures ahead of the caller, which bounds the memory of pictures waiting to be taken.
class PictureQueue
{
public:
    explicit PictureQueue(std::vector<std::string> files);
    /// Waits for the decodes in flight; pictures never taken are dropped.
    ~PictureQueue() = default;

    PictureQueue(const PictureQueue&) = delete;
    PictureQueue& operator=(const PictureQueue&) = delete;

    /// The next file's picture, empty when it failed to decode; waits until it is ready. Taking more
    /// pictures than files is a programming error.
    DecodedPicture next();

private:
    struct Slot
    {
        DecodedPicture picture;
        bool decoded = false;
    };

    void decodeLater(std::size_t index);

    std::vector<std::string> m_files;
    std::vector<Slot> m_slots;
    std::size_t m_taken = 0;
    std::size_t m_queued = 0;
    std::mutex m_mutex;
    std::condition_variable m_decoded;
    TaskPool m_workers; // last: stopped and joined before the slots go
};
} // namespace kb
