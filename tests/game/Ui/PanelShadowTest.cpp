#include "Ui/PanelShadow.hpp"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

namespace
{
/// A clear picture with an opaque white square in it, as a render texture holds it.
sf::Image squareAt(unsigned left, unsigned top, unsigned side, unsigned size = 64)
{
    sf::Image image;
    image.create(size, size, sf::Color::Transparent);
    for (unsigned y = top; y < top + side; ++y)
        for (unsigned x = left; x < left + side; ++x)
            image.setPixel(x, y, sf::Color::White);
    return image;
}
} // namespace

TEST(PanelShadowTest, TheShadowFallsDownAndRightUnderWhatIsDrawnWhichKeepsItsColour)
{
    const sf::Image shadowed = withSoftShadow(squareAt(24, 24, 12), 1.f);
    EXPECT_EQ(shadowed.getPixel(30, 30), sf::Color::White);
    // The tight shadow lies a pixel right and two down, the haze all round.
    const sf::Color below = shadowed.getPixel(30, 37), above = shadowed.getPixel(30, 22);
    const sf::Color right = shadowed.getPixel(36, 30), left = shadowed.getPixel(23, 30);
    EXPECT_GT(below.a, above.a + 40);
    EXPECT_GT(right.a, left.a + 20);
    EXPECT_GT(above.a, 40) << "the haze";
    const sf::Color shadow = ShadowColour;
    EXPECT_EQ(sf::Color(below.r, below.g, below.b), shadow);
    EXPECT_LE(shadowed.getPixel(30, 62).a, 2) << "it fades out far away";
}

TEST(PanelShadowTest, APartlyCoveredPixelKeepsItsColourAndItsCoverage)
{
    // Drawing half-covered white onto a clear render texture leaves half-bright grey at half alpha: the
    // picture must show white there, not grey, or every edge would come out dark.
    sf::Image image;
    image.create(40, 40, sf::Color::Transparent);
    image.setPixel(20, 20, sf::Color(128, 128, 128, 128));
    const sf::Color pixel = withSoftShadow(image, 1.f).getPixel(20, 20);
    EXPECT_GE(pixel.r, 235);
    EXPECT_GE(pixel.a, 128);
    EXPECT_LE(pixel.a, 140);
}

TEST(PanelShadowTest, ThePicturesEdgeStaysClearAndTheShadowScales)
{
    const sf::Image shadowed = withSoftShadow(squareAt(6, 6, 10), 1.f);
    for (unsigned i = 0; i < 64; ++i)
    {
        EXPECT_EQ(shadowed.getPixel(i, 0).a, 0) << i;
        EXPECT_EQ(shadowed.getPixel(0, i).a, 0) << i;
    }

    // At twice the size, twice the reach: the same point of the design has the same shade.
    const sf::Image small = withSoftShadow(squareAt(16, 16, 8, 48), 1.f);
    const sf::Image large = withSoftShadow(squareAt(32, 32, 16, 96), 2.f);
    EXPECT_NEAR(small.getPixel(20, 27).a, large.getPixel(40, 54).a, 12);
    EXPECT_NEAR(small.getPixel(20, 12).a, large.getPixel(40, 24).a, 12);
}
