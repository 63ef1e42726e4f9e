#include "support/AssetFiles.hpp"
#include "support/TempFolder.hpp"

#include <kobal/System/Assets/DecodedPicture.hpp>
#include <kobal/System/Assets/PictureQueue.hpp>

#include <SFML/Graphics/Image.hpp>

#include <png.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace
{
struct PngKind
{
    const char* name;
    int colorType;
    int bitDepth;
    int interlace;
    bool transparentColour; // a tRNS chunk: alphas for a palette, one see-through colour otherwise
};

// A different value in every sample, so that a swapped channel, a flipped row or a lost alpha shows.
png_byte sample(unsigned x, unsigned y, unsigned channel)
{
    return static_cast<png_byte>(x * 40 + y * 50 + channel * 70);
}

std::vector<png_byte> row(const PngKind& kind, unsigned width, unsigned y)
{
    std::vector<png_byte> bytes;
    if (kind.bitDepth == 1)
    {
        bytes.assign((width + 7) / 8, 0);
        for (unsigned x = 0; x < width; ++x)
            bytes[x / 8] |= static_cast<png_byte>(((x + y) % 2) << (7 - x % 8));
        return bytes;
    }
    const unsigned channels = kind.colorType == PNG_COLOR_TYPE_PALETTE      ? 1
                              : kind.colorType == PNG_COLOR_TYPE_GRAY       ? 1
                              : kind.colorType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                              : kind.colorType == PNG_COLOR_TYPE_RGB        ? 3
                                                                            : 4;
    for (unsigned x = 0; x < width; ++x)
        for (unsigned c = 0; c < channels; ++c)
        {
            bytes.push_back(kind.colorType == PNG_COLOR_TYPE_PALETTE ? static_cast<png_byte>((x + y) % 4)
                                                                     : sample(x, y, c));
            if (kind.bitDepth == 16)
                bytes.push_back(static_cast<png_byte>(x * 7)); // the low byte, dropped when read
        }
    return bytes;
}

void writePng(const std::string& path, const PngKind& kind, unsigned width, unsigned height)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, kind.bitDepth, kind.colorType, kind.interlace,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    const png_color palette[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {250, 200, 10}};
    const png_byte alphas[4] = {255, 128, 0, 255};
    png_color_16 seeThrough = {0, sample(0, 0, 0), sample(0, 0, 1), sample(0, 0, 2), 0};
    if (kind.colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_PLTE(png, info, palette, 4);
    if (kind.transparentColour)
        png_set_tRNS(png, info, alphas, 4, &seeThrough);
    std::vector<std::vector<png_byte>> rows;
    std::vector<png_bytep> pointers;
    for (unsigned y = 0; y < height; ++y)
        rows.push_back(row(kind, width, y));
    for (auto& bytes : rows)
        pointers.push_back(bytes.data());
    png_set_rows(png, info, pointers.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

bool samePixels(const kb::DecodedPicture& picture, const sf::Image& image)
{
    const sf::Vector2u size = image.getSize();
    return picture.width() == size.x && picture.height() == size.y &&
           std::memcmp(picture.pixels(), image.getPixelsPtr(), size.x * size.y * 4) == 0;
}

// The file must decode here, to exactly the pixels SFML's own reader makes of it.
void expectDecodedAsSfmlReadsIt(const std::string& path)
{
    sf::Image expected;
    ASSERT_TRUE(expected.loadFromFile(path));
    const kb::DecodedPicture picture = kb::DecodedPicture::decode(path);
    ASSERT_FALSE(picture.isEmpty());
    EXPECT_TRUE(samePixels(picture, expected));
}
} // namespace

// Every kind of PNG decodes to exactly what SFML itself reads from the same file.
TEST(DecodedPictureTest, DecodesEveryKindOfPngToTheSamePixelsAsSfml)
{
    const PngKind kinds[] = {
        {"rgba", PNG_COLOR_TYPE_RGBA, 8, PNG_INTERLACE_NONE, false},
        {"rgb", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE, false},
        {"rgb with a see-through colour", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE, true},
        {"grey", PNG_COLOR_TYPE_GRAY, 8, PNG_INTERLACE_NONE, false},
        {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, PNG_INTERLACE_NONE, false},
        {"one-bit grey", PNG_COLOR_TYPE_GRAY, 1, PNG_INTERLACE_NONE, false},
        {"palette with alphas", PNG_COLOR_TYPE_PALETTE, 8, PNG_INTERLACE_NONE, true},
        {"16-bit rgba", PNG_COLOR_TYPE_RGBA, 16, PNG_INTERLACE_NONE, false},
        {"interlaced rgba", PNG_COLOR_TYPE_RGBA, 8, PNG_INTERLACE_ADAM7, false},
    };
    test::TempFolder folder;
    for (const PngKind& kind : kinds)
    {
        SCOPED_TRACE(kind.name);
        const std::string path = folder.file("picture.png");
        writePng(path, kind, 11, 9);
        expectDecodedAsSfmlReadsIt(path);
    }
}

// SFML's reader trusts the chunks' CRCs and the pixel stream's Adler-32 without checking them; a file
// whose checksums are wrong must not lose its transparency here, nor be left to the slow plain loader.
TEST(DecodedPictureTest, WrongChecksumsAreIgnoredAsSfmlIgnoresThem)
{
    struct Case
    {
        const char* what;
        const char* chunk;
        bool lastDataByte; // else the chunk's CRC
    };
    const Case cases[] = {
        {"the transparency chunk's CRC", "tRNS", false},
        {"the pixel chunk's CRC", "IDAT", false},
        {"the pixel stream's Adler-32", "IDAT", true},
    };
    test::TempFolder folder;
    const std::string path = folder.file("picture.png");
    writePng(path, {"palette with alphas", PNG_COLOR_TYPE_PALETTE, 8, PNG_INTERLACE_NONE, true}, 11, 9);
    const std::string whole = test::readText(path);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::size_t type = whole.find(c.chunk);
        ASSERT_NE(type, std::string::npos);
        const auto length = static_cast<std::size_t>(static_cast<unsigned char>(whole[type - 2]) << 8 |
                                                     static_cast<unsigned char>(whole[type - 1]));
        std::string damaged = whole;
        damaged[c.lastDataByte ? type + 4 + length - 1 : type + 4 + length + 3] ^= 0x5a;
        test::writeText(path, damaged);
        expectDecodedAsSfmlReadsIt(path);
    }
}

// A shipped picture this decoder refused would quietly go the slow way, one after another on the main
// thread, and the game would start seconds later. Run from the repository root, where data/ is.
TEST(DecodedPictureTest, EveryPictureTheGameShipsDecodesHere)
{
    int pictures = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("data"))
    {
        if (entry.path().extension() != ".png")
            continue;
        SCOPED_TRACE(entry.path().string());
        ++pictures;
        expectDecodedAsSfmlReadsIt(entry.path().string());
    }
    EXPECT_GT(pictures, 50);
}

// Whatever is not a whole PNG is left empty for the plain loader, which reports it.
TEST(DecodedPictureTest, AnythingButAWholePngGivesAnEmptyPicture)
{
    test::TempFolder folder;
    test::writeImage(folder.file("whole.png"), 6, 5, sf::Color::Cyan);
    const std::string whole = test::readText(folder.file("whole.png"));
    test::writeText(folder.file("cut.png"), whole.substr(0, whole.size() / 2));
    test::writeText(folder.file("signature.png"), whole.substr(0, 8));
    test::writeText(folder.file("text.png"), "not a picture");
    test::writeText(folder.file("empty.png"), "");
    test::writeImage(folder.file("picture.bmp"), 6, 5, sf::Color::Cyan);
    std::filesystem::create_directory(folder.file("folder.png"));

    for (const char* name :
         {"missing.png", "cut.png", "signature.png", "text.png", "empty.png", "picture.bmp", "folder.png"})
    {
        const kb::DecodedPicture picture = kb::DecodedPicture::decode(folder.file(name));
        EXPECT_TRUE(picture.isEmpty()) << name;
        EXPECT_EQ(picture.pixels(), nullptr) << name;
    }
    EXPECT_FALSE(kb::DecodedPicture::decode(folder.file("whole.png")).isEmpty());
}

// Files that once broke the picture fuzzer (fuzz/): damaged PNGs that libpng forgives and SFML's reader
// refuses. Whatever is decoded here must be what SFML reads, and what SFML refuses must stay empty.
TEST(DecodedPictureTest, FuzzFindingsDecodeAsSfmlReadsThem)
{
    for (const auto& entry : std::filesystem::directory_iterator(ORVANE_TEST_FIXTURES "/fuzz/pictures"))
    {
        SCOPED_TRACE(entry.path().filename().string());
        const kb::DecodedPicture picture = kb::DecodedPicture::decode(entry.path().string());
        sf::Image expected;
        if (!expected.loadFromFile(entry.path().string()))
        {
            EXPECT_TRUE(picture.isEmpty());
        }
        else if (!picture.isEmpty())
        {
            EXPECT_TRUE(samePixels(picture, expected));
        }
    }
}

// More files than the workers may run ahead, good and bad mixed: each comes out in its turn.
TEST(PictureQueueTest, GivesThePicturesInTheListsOrder)
{
    test::TempFolder folder;
    std::vector<std::string> files;
    for (unsigned i = 1; i <= 20; ++i)
    {
        files.push_back(folder.file(std::to_string(i) + ".png"));
        if (i % 7 != 0)
            test::writeImage(files.back(), i, 21 - i, sf::Color::Green);
    }

    kb::PictureQueue queue(files);
    for (unsigned i = 1; i <= 20; ++i)
    {
        const kb::DecodedPicture picture = queue.next();
        if (i % 7 == 0)
        {
            EXPECT_TRUE(picture.isEmpty()) << i;
            continue;
        }
        EXPECT_EQ(picture.width(), i);
        EXPECT_EQ(picture.height(), 21 - i);
    }
}

// A loader that stops early (or an empty list) leaves no worker behind touching freed memory; the
// sanitizer build would catch one.
TEST(PictureQueueTest, MayBeDroppedBeforeEveryPictureIsTaken)
{
    test::TempFolder folder;
    std::vector<std::string> files;
    for (int i = 0; i < 12; ++i)
    {
        files.push_back(folder.file(std::to_string(i) + ".png"));
        test::writeImage(files.back(), 64, 64, sf::Color::Red);
    }
    {
        kb::PictureQueue untouched(files);
    }
    kb::PictureQueue queue(files);
    EXPECT_EQ(queue.next().width(), 64u);
    kb::PictureQueue empty({});
}
