/*
 * Checks bakePanel, which lets a callback paint a canvas and leaves the result, with its shadow,
 * in the caller's texture and sprite. The tests cover a single bake, repeated bakes into one pair,
 * and a failed bake, which must leave that pair as it was.
 */
#include "Ui/BakedPanel.hpp"
#include "Ui/PanelShadow.hpp"
#include "support/Reports.hpp"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

namespace
{
/// Paints an opaque white block, 16 x 10 pixels, 12 from the left and 8 from the top.
void paintBlock(sf::RenderTarget& canvas)
{
    sf::RectangleShape block({16.f, 10.f});
    block.setPosition(12.f, 8.f);
    block.setFillColor(sf::Color::White);
    canvas.draw(block);
}
} // namespace

TEST(BakedPanelTest, ThePanelKeepsWhatWasPaintedTheRightWayUpWithItsShadowBelow)
{
    sf::Texture texture;
    sf::Sprite sprite;
    ASSERT_TRUE(bakePanel({48, 32}, 1.f, "the test panel", paintBlock, texture, sprite));
    EXPECT_EQ(texture.getSize(), sf::Vector2u(48, 32));
    const sf::Image baked = texture.copyToImage();
    // The block fills rows 8 to 17. Upside down in 32 rows it would fill 14 to 23, and this point
    // would miss it.
    EXPECT_EQ(baked.getPixel(20, 12), sf::Color::White);
    // Below the block lies its shadow, above it only the faint haze: a picture turned upside down would
    // have them the other way round.
    const sf::Color below = baked.getPixel(20, 19), above = baked.getPixel(20, 6);
    // Rows 19 and 6 both lie two pixels from the block, so only the shadow's offset can make them
    // differ this much.
    EXPECT_GT(below.a, above.a + 40);
    EXPECT_EQ(sf::Color(below.r, below.g, below.b), ShadowColour);
}

TEST(BakedPanelTest, TheSpriteShowsTheWholePanelAfterEveryBake)
{
    sf::Texture texture;
    sf::Sprite sprite;
    // The sizes grow, then shrink: a sprite given a texture again keeps its old rectangle unless
    // told to reset it, which would crop the larger panel.
    for (const sf::Vector2u size : {sf::Vector2u(48, 32), sf::Vector2u(64, 40), sf::Vector2u(40, 30)})
    {
        ASSERT_TRUE(bakePanel(size, 1.f, "the test panel", paintBlock, texture, sprite));
        EXPECT_EQ(sprite.getTexture(), &texture);
        EXPECT_EQ(sprite.getTextureRect(),
                  sf::IntRect(0, 0, static_cast<int>(size.x), static_cast<int>(size.y)))
            << size.x << " x " << size.y;
    }
}

TEST(BakedPanelTest, ACanvasThatCannotBeMadeIsReportedByNameAndTheLastPanelStays)
{
    sf::Texture texture;
    sf::Sprite sprite;
    ASSERT_TRUE(bakePanel({48, 32}, 1.f, "the test panel", paintBlock, texture, sprite));
    const test::Reports reports;
    int painted = 0;
    const auto count = [&](sf::RenderTarget&) { ++painted; };
    // No canvas can have a size of zero, so the bake fails before the painter is called and the
    // count stays at 0.
    EXPECT_FALSE(bakePanel({0, 0}, 1.f, "the test panel", count, texture, sprite));
    EXPECT_EQ(reports.count("the test panel"), 1u);
    EXPECT_EQ(painted, 0);
    EXPECT_EQ(texture.getSize(), sf::Vector2u(48, 32));
    EXPECT_EQ(sprite.getTextureRect(), sf::IntRect(0, 0, 48, 32));
}
