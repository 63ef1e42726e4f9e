/*
 * Checks how the static DrawBatch queue groups additions into records and how it replays them.
 * Quads with the same depth, texture, shader and blend mode share one record, while a drawable or
 * a text gets a record of its own. The queue outlives any single test, so the fixture empties it
 * before and after each one. Most tests add items and compare the records by kind and vertex
 * count; the last one flushes into a small render target and reads a pixel back.
 */
#include <kobal/Game/DrawBatch.hpp>

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

using kb::DrawBatch;

namespace
{
const sf::Vertex Quad[4] = {{{0.f, 0.f}}, {{1.f, 0.f}}, {{1.f, 1.f}}, {{0.f, 1.f}}};

class DrawBatchTest : public ::testing::Test
{
protected:
    DrawBatchTest() { DrawBatch::clear(); }
    ~DrawBatchTest() override { DrawBatch::clear(); }

    // Lists the queue in record order as pairs of kind and vertex count. The tests expect kind 0
    // for quads, 1 for drawables and 2 for texts, and only quads carry vertices, so the other two
    // show a count of 0.
    static std::vector<std::pair<int, std::size_t>> kindsAndSizes()
    {
        std::vector<std::pair<int, std::size_t>> all;
        for (std::size_t i = 0; i < DrawBatch::size(); ++i)
            all.emplace_back(DrawBatch::record(i).kind, DrawBatch::record(i).vertices.getVertexCount());
        return all;
    }

    sf::Texture x, y;
    sf::Shader shader;
};
} // namespace

TEST_F(DrawBatchTest, QuadsOfOneKeyMergeAndDepthSplitsThem)
{
    DrawBatch::addQuad(1000, Quad, &x, nullptr, sf::BlendAlpha);
    DrawBatch::addQuad(1000, Quad, &x, nullptr, sf::BlendAlpha);
    // Only the depth differs here, which is enough to open a second record: the first holds 4 + 4
    // = 8 vertices, this one 4.
    DrawBatch::addQuad(1001, Quad, &x, nullptr, sf::BlendAlpha);
    EXPECT_EQ(kindsAndSizes(), (std::vector<std::pair<int, std::size_t>>{{0, 8}, {0, 4}}));
}

TEST_F(DrawBatchTest, AQuadJoinsTheFirstRecordOfItsKeyEvenAcrossAText)
{
    sf::Text text;
    DrawBatch::addQuad(1000, Quad, &x, nullptr, sf::BlendAlpha);
    DrawBatch::addText(text, 1000, sf::BlendAlpha);
    // The text in between does not end the first record. This quad still goes into record 0, which
    // grows to 8 vertices, and is therefore drawn before the text although it was added after it.
    DrawBatch::addQuad(1000, Quad, &x, nullptr, sf::BlendAlpha);
    EXPECT_EQ(kindsAndSizes(), (std::vector<std::pair<int, std::size_t>>{{0, 8}, {2, 0}}));
}

TEST_F(DrawBatchTest, TextureShaderAndBlendModeEachKeepRecordsApart)
{
    DrawBatch::addQuad(1000, Quad, &x, nullptr, sf::BlendAlpha);
    DrawBatch::addQuad(1000, Quad, &y, nullptr, sf::BlendAlpha);
    DrawBatch::addQuad(1000, Quad, &x, &shader, sf::BlendAlpha);
    DrawBatch::addQuad(1000, Quad, &x, nullptr, sf::BlendAdd);
    EXPECT_EQ(DrawBatch::size(), 4u);
}

TEST_F(DrawBatchTest, DrawablesAndTextsNeverMerge)
{
    sf::RectangleShape shape;
    sf::Text text;
    DrawBatch::addDrawable(shape, 5, nullptr, sf::BlendAlpha);
    DrawBatch::addDrawable(shape, 5, nullptr, sf::BlendAlpha);
    DrawBatch::addText(text, 5, sf::BlendAlpha);
    DrawBatch::addText(text, 5, sf::BlendAlpha);
    EXPECT_EQ(kindsAndSizes(), (std::vector<std::pair<int, std::size_t>>{{1, 0}, {1, 0}, {2, 0}, {2, 0}}));
    // The record holds the address of the shape, not a copy, so a queued drawable has to stay
    // alive until it is flushed.
    EXPECT_EQ(DrawBatch::record(0).drawable, &shape);
}

TEST_F(DrawBatchTest, ClearEmptiesAndRecordsAreReusedClean)
{
    DrawBatch::addQuad(1000, Quad, &x, nullptr, sf::BlendAlpha);
    DrawBatch::clear();
    EXPECT_EQ(DrawBatch::size(), 0u);
    sf::RectangleShape shape;
    // Before the clear, record 0 was a textured quad with four vertices. As a drawable it must
    // show no vertices and a null texture.
    DrawBatch::addDrawable(shape, 1000, nullptr, sf::BlendAlpha);
    DrawBatch::addQuad(1000, Quad, &x, nullptr, sf::BlendAlpha);
    EXPECT_EQ(kindsAndSizes(), (std::vector<std::pair<int, std::size_t>>{{1, 0}, {0, 4}}));
    EXPECT_EQ(DrawBatch::record(0).texture, nullptr);
}

TEST_F(DrawBatchTest, FlushDrawsRecordsInQueueOrderOneCallEach)
{
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(4, 4));
    const sf::Vertex red[4] = {{{0.f, 0.f}, sf::Color::Red},
                               {{4.f, 0.f}, sf::Color::Red},
                               {{4.f, 4.f}, sf::Color::Red},
                               {{0.f, 4.f}, sf::Color::Red}};
    sf::RectangleShape blue({4.f, 4.f});
    blue.setFillColor(sf::Color::Blue);

    // Both shapes cover the whole 4 by 4 target, so pixel (2, 2) shows whichever was drawn last.
    // display() has to come before the texture is read.
    const auto centre = [&]
    {
        target.clear();
        DrawBatch::flush(target);
        target.display();
        return target.getTexture().copyToImage().getPixel(2, 2);
    };
    DrawBatch::addQuad(1000, red, nullptr, nullptr, sf::BlendAlpha);
    DrawBatch::addDrawable(blue, 1000, nullptr, sf::BlendAlpha);
    DrawBatch::addQuad(1000, red, nullptr, nullptr, sf::BlendAlpha); // joins the first record, below the blue
    // Only the difference in the counter is compared, so calls made before this point do not
    // matter.
    const std::size_t callsBefore = DrawBatch::drawCalls();
    EXPECT_EQ(centre(), sf::Color::Blue);
    EXPECT_EQ(DrawBatch::drawCalls() - callsBefore, 2u) << "three additions, two records, two calls";

    DrawBatch::clear();
    DrawBatch::addDrawable(blue, 1000, nullptr, sf::BlendAlpha);
    // With the blue shape queued first, the red quad has no earlier record to join and lands on
    // top.
    DrawBatch::addQuad(1000, red, nullptr, nullptr, sf::BlendAlpha);
    EXPECT_EQ(centre(), sf::Color::Red);

    DrawBatch::clear();
    const std::size_t callsBeforeEmpty = DrawBatch::drawCalls();
    EXPECT_EQ(centre(), sf::Color::Black) << "an empty queue draws nothing";
    EXPECT_EQ(DrawBatch::drawCalls(), callsBeforeEmpty);
}
