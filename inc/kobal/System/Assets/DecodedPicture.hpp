#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace kb
{
/// A PNG file decoded into 8-bit RGBA pixels, ready to upload. Decoding needs no window or GL context, so
/// any thread may do it, and it never reports anything: a file that is not a PNG or fails to decode is
/// simply empty, and the caller loads it the plain way, which reports what is wrong.
class DecodedPicture
{
public:
    static DecodedPicture decode(const std::string& fileName);

    bool isEmpty() const { return !m_pixels; }
    unsigned width() const { return m_width; }
    unsigned height() const { return m_height; }
    /// width × height × 4 bytes, rows top to bottom; null when empty.
    const std::uint8_t* pixels() const { return m_pixels.get(); }

private:
    struct FreePixels
    {
        void operator()(std::uint8_t* pixels) const;
    };

    std::unique_ptr<std::uint8_t, FreePixels> m_pixels;
    unsigned m_width = 0;
    unsigned m_height = 0;
};
} // namespace kb
