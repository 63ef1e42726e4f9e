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

std::uint32_t bigEndian(const png_byte* bytes)
{
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 |
           bytes[3];
}

// libpng forgives some damage that SFML's image reader refuses, and the game reported such a file before
// its pictures were decoded here: a PNG is only taken when its chunks are laid out as SFML's reader wants
// them (libpng checks the rest). IHDR first and only once, every chunk whole, no critical chunk but IHDR,
// PLTE, IDAT and IEND, a transparency chunk before the pixels (and after a palette image's PLTE), IEND.
/// The order of the chunks as SFML's reader takes them, checked one chunk at a time.
class ChunkOrder
{
public:
    enum class Verdict
    {
        Next,  ///< the chunk is in order; read the next one
        End,   ///< the end chunk: the file is in order
        Refuse ///< out of order, or a chunk SFML's reader does not know
    };

    /// Checks the chunk whose header is `header`, whose `length` bytes of data follow in `file`.
    Verdict take(const png_byte* header, std::uint32_t length, std::FILE* file)
    {
        const std::uint32_t type = bigEndian(header + 4);
        const bool first = m_first;
        m_first = false;
        if (first != (type == 0x49484452u)) // IHDR
            return Verdict::Refuse;
        if (first)
            return readHeader(length, file) ? Verdict::Next : Verdict::Refuse;
        if (type == 0x504c5445u) // PLTE
            m_seenPalette = true;
        else if (type == 0x49444154u) // IDAT
            m_seenPixels = true;
        else if (type == 0x74524e53u) // tRNS
            return m_seenPixels || (m_palette && !m_seenPalette) ? Verdict::Refuse : Verdict::Next;
        else if (type == 0x49454e44u) // IEND
            return Verdict::End;
        else if ((header[4] & 0x20) == 0) // an unknown critical chunk
            return Verdict::Refuse;
        return Verdict::Next;
    }

private:
    bool readHeader(std::uint32_t length, std::FILE* file)
    {
        png_byte colourType[10];
        if (length != 13 || std::fread(colourType, 1, sizeof colourType, file) != sizeof colourType)
            return false;
        m_palette = colourType[9] == PNG_COLOR_TYPE_PALETTE;
        return true;
    }

    bool m_first = true;
    bool m_palette = false;
    bool m_seenPalette = false;
    bool m_seenPixels = false;
};

bool hasTheChunksSfmlReads(std::FILE* file)
{
    png_byte signature[8];
    if (std::fread(signature, 1, sizeof signature, file) != sizeof signature ||
        png_sig_cmp(signature, 0, sizeof signature) != 0 || std::fseek(file, 0, SEEK_END) != 0)
        return false;
    const long fileSize = std::ftell(file);
    long position = sizeof signature;
    ChunkOrder order;
    for (;;)
    {
        png_byte header[8];
        if (std::fseek(file, position, SEEK_SET) != 0 ||
            std::fread(header, 1, sizeof header, file) != sizeof header)
            return false;
        const std::uint32_t length = bigEndian(header);
        if (length > 0x7fffffffu || fileSize - position < 12 + long(length))
            return false;
        const ChunkOrder::Verdict verdict = order.take(header, length, file);
        if (verdict == ChunkOrder::Verdict::Refuse)
            return false;
        if (verdict == ChunkOrder::Verdict::End)
            break;
        position += 12 + long(length);
    }
    std::rewind(file);
    return true;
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
    // SFML's reader checks neither the chunks' CRCs nor the pixel stream's Adler-32: neither do we, which
    // saves their cost and takes a chunk exactly when SFML does (libpng would drop an ancillary chunk
    // whose CRC is wrong, a transparency chunk among them).
    png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    // But SFML's reader inflates the whole pixel stream and refuses one that is broken or too long after
    // the last row, which libpng only warns about.
    png_set_benign_errors(png, 0);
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
    png_read_end(png, nullptr); // SFML's reader refuses a file whose chunks after the pixels are broken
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
    if (!file || !hasTheChunksSfmlReads(file.get()))
        return picture;
    picture.m_pixels.reset(readPng(file.get(), picture.m_width, picture.m_height));
    return picture;
}
} // namespace kb
