#include <kobal/System/Assets/DecodedPicture.hpp>

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kb
{
namespace
{
// No graphics driver takes a larger texture; a larger picture is left to the plain loader to refuse.
constexpr png_uint_32 LargestSide = 16384;

struct CloseFile
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};

void ignoreWarning(png_structp, png_const_charp) {}

[[noreturn]] void stopOnError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

bool isPng(std::FILE* file)
{
    png_byte signature[8];
    const bool png = std::fread(signature, 1, sizeof signature, file) == sizeof signature &&
                     png_sig_cmp(signature, 0, sizeof signature) == 0;
    std::rewind(file);
    return png;
}

// Every kind of PNG becomes 8-bit RGBA the way SFML's own image reader makes it: palettes and grey
// expanded, transparency colours made alpha, 16-bit samples cut to their high byte, no gamma applied.
void askForRgba(png_structp png)
{
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
}

// The pixels in a malloc'd block, or null when libpng refuses the file. libpng reports errors by
// longjmp: nothing in this frame has a destructor, and what changes after setjmp is volatile.
std::uint8_t* readPng(std::FILE* file, unsigned& width, unsigned& height)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, stopOnError, ignoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info)
    {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return nullptr;
    }
    std::uint8_t* volatile pixels = nullptr;
    png_bytep* volatile rows = nullptr;
    if (setjmp(png_jmpbuf(png)))
    {
        std::free(rows);
        std::free(pixels);
        png_destroy_read_struct(&png, &info, nullptr);
        return nullptr;
    }
    png_init_io(png, file);
    png_set_user_limits(png, LargestSide, LargestSide);
    png_read_info(png, info);
    askForRgba(png);
    png_read_update_info(png, info);
    const png_uint_32 columns = png_get_image_width(png, info);
    const png_uint_32 lines = png_get_image_height(png, info);
    const std::size_t stride = std::size_t(columns) * 4;
    if (png_get_rowbytes(png, info) != stride)
        png_error(png, "not RGBA");
    pixels = static_cast<std::uint8_t*>(std::malloc(stride * lines));
    rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * lines));
    if (!pixels || !rows)
        png_error(png, "out of memory");
    for (png_uint_32 y = 0; y < lines; ++y)
        rows[y] = pixels + y * stride;
    png_read_image(png, rows);
    std::free(rows);
    png_destroy_read_struct(&png, &info, nullptr);
    width = columns;
    height = lines;
    return pixels;
}
} // namespace

void DecodedPicture::FreePixels::operator()(std::uint8_t* pixels) const
{
    std::free(pixels);
}

DecodedPicture DecodedPicture::decode(const std::string& fileName)
{
    DecodedPicture picture;
    const std::unique_ptr<std::FILE, CloseFile> file(std::fopen(fileName.c_str(), "rb"));
    if (!file || !isPng(file.get()))
        return picture;
    picture.m_pixels.reset(readPng(file.get(), picture.m_width, picture.m_height));
    return picture;
}
} // namespace kb
