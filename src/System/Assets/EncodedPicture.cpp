#include <kobal/System/Assets/EncodedPicture.hpp>

#include <png.h>

#include <csetjmp>
#include <new>
#include <vector>

namespace kb
{
namespace
{
void ignoreWarning(png_structp, png_const_charp) {}

[[noreturn]] void stopOnError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

// No exception may cross libpng's C frames: a lack of memory ends the encoding the way libpng's errors do.
void append(png_structp png, png_bytep data, png_size_t length)
{
    try
    {
        static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
    }
    catch (const std::bad_alloc&)
    {
        png_error(png, "out of memory");
    }
}

void flushNothing(png_structp) {}

// Screenshots come one after another, and each waits for the one before it. For the main menu at 1920 x 1080
// (bench/ScreenshotBench.cpp) the fastest deflate with the sub filter alone takes 51 ms for 2.16 MB, where
// libpng's defaults take 313 ms for 1.88 MB, and the fastest deflate choosing among every filter 80 ms.
void askForQuickCompression(png_structp png)
{
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
}

// libpng reports errors by longjmp: the rows' vector is built before setjmp and only read after it.
bool writePng(const std::uint8_t* pixels, unsigned width, unsigned height, std::string& png)
{
    std::vector<png_bytep> rows(height);
    for (unsigned y = 0; y < height; ++y)
        rows[y] = const_cast<png_bytep>(pixels + std::size_t(y) * width * 4);
    png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, stopOnError, ignoreWarning);
    png_infop info = writer ? png_create_info_struct(writer) : nullptr;
    if (!info)
    {
        png_destroy_write_struct(&writer, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(writer)))
    {
        png_destroy_write_struct(&writer, &info);
        return false;
    }
    png_set_write_fn(writer, &png, append, flushNothing);
    askForQuickCompression(writer);
    png_set_IHDR(writer, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(writer, info);
    png_set_filler(writer, 0, PNG_FILLER_AFTER); // drops each pixel's fourth byte
    png_write_image(writer, rows.data());
    png_write_end(writer, nullptr);
    png_destroy_write_struct(&writer, &info);
    return true;
}
} // namespace

bool encodePng(const std::uint8_t* pixels, unsigned width, unsigned height, std::string& png)
{
    png.clear();
    if (!pixels || width == 0 || height == 0)
        return false;
    if (writePng(pixels, width, height, png))
        return true;
    png.clear();
    return false;
}
} // namespace kb
