#include "support/TempFolder.hpp"

#include <kobal/System/Assets/EncodedPicture.hpp>

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
/// Every pixel differs from its neighbours in each channel, and the alpha varies: a filter or a channel
/// out of place shows.
std::vector<std::uint8_t> pattern(unsigned width, unsigned height)
{
    std::vector<std::uint8_t> pixels(std::size_t(width) * height * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::uint8_t>(i * 37 + i / 7);
    return pixels;
}
} // namespace

// Another decoder than the one the game's pictures go through reads the colours back, opaque.
TEST(EncodedPictureTest, APngReadsBackWithTheColoursAndNoTransparency)
{
    test::TempFolder folder;
    const sf::Vector2u sizes[] = {{1, 1}, {3, 2}, {17, 5}, {640, 360}};
    for (const sf::Vector2u size : sizes)
    {
        SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
        const std::vector<std::uint8_t> pixels = pattern(size.x, size.y);
        std::string png;
        ASSERT_TRUE(kb::encodePng(pixels.data(), size.x, size.y, png));
        test::writeText(folder.file("picture.png"), png);

        sf::Image read;
        ASSERT_TRUE(read.loadFromFile(folder.file("picture.png")));
        ASSERT_EQ(read.getSize(), size);
        const std::uint8_t* back = read.getPixelsPtr();
        int wrong = 0;
        for (std::size_t i = 0; i < pixels.size(); ++i)
            wrong += back[i] != (i % 4 == 3 ? 255 : pixels[i]);
        EXPECT_EQ(wrong, 0);
    }
}

TEST(EncodedPictureTest, NoPixelsMakeNoPicture)
{
    std::string png = "left over";
    const std::uint8_t pixel[4] = {1, 2, 3, 4};
    EXPECT_FALSE(kb::encodePng(nullptr, 4, 4, png));
    EXPECT_FALSE(kb::encodePng(pixel, 0, 1, png));
    EXPECT_TRUE(png.empty());
}
