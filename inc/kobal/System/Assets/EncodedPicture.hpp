#pragma once

#include <cstdint>
#include <string>

namespace kb
{
/// Encodes 8-bit RGBA pixels (width × height × 4 bytes, rows top to bottom) as the bytes of a PNG file of
/// their colours alone: a picture of the screen, where nothing is transparent, so the alpha is left out.
/// Needs no window or GL context, so any thread may do it. False, with `png` empty, when libpng gives up,
/// which only a lack of memory makes it do.
bool encodePng(const std::uint8_t* pixels, unsigned width, unsigned height, std::string& png);
} // namespace kb
