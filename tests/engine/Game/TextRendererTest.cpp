/*
 * Checks how text components turn layout sizes and positions into screen pixels and what they
 * queue for drawing. Prefab JSON goes through spawnText(), update() lays the text out, and queue()
 * collects the records, the shadow before the front text. The window is 1280 pixels wide against a
 * layout of 1920, so most expected numbers carry a factor of 2/3. Sizes and widths outside their
 * limits are covered as well, since they feed the same scaling.
 */
#include "support/PrefabFiles.hpp"
#include "support/WorldFixture.hpp"

#include <kobal/Game/Components/TextRenderer.hpp>
#include <kobal/Game/DrawBatch.hpp>
#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/Window.hpp>

#include <SFML/Graphics/RenderTexture.hpp>

#include <gtest/gtest.h>

using kb::DrawBatch;
using kb::TextRenderer;

namespace
{
// Texts on a 1280 x 720 window, laid out for 1920 pixels.
class TextRendererTest : public test::WorldFixture
{
protected:
    TextRendererTest()
    {
        kb::Window::create(4, sf::VideoMode(1280, 720), "text", 0, 1920);
        // The path is relative, so the tests have to run from the folder that contains data/.
        kb::AssetManager::loadFont("powerchord", "data/fonts/Play-Bold.ttf", false);
    }
    ~TextRendererTest() override
    {
        // Entities are deleted while the font they were laid out with is still loaded, and the
        // window closes after both.
        kb::World::shutdown();
        kb::AssetManager::releaseAll();
        kb::Window::destroy();
    }

    // `text` is the whole textrenderer block. `transform` is added at the end of the transform
    // block, so it has to start with a comma. It may repeat a key: JsonCpp keeps the last value,
    // which is how some tests replace the native width of 1920.
    TextRenderer* spawnText(const std::string& text, const std::string& transform = "")
    {
        kb::Entity* entity = prefabs.spawn(
            "text" + std::to_string(++m_files) + ".kbl",
            R"({"layer": ["ui", 0], "components": {"transform": {"anchor": ["right", "top"], "native": 1920)" +
                transform + R"(}, "textrenderer": )" + text + "}}");
        return entity->getComponent<TextRenderer>();
    }

    static void queue(TextRenderer& text)
    {
        // Empties the shared queue first, so that record 0 and record 1 belong to this text.
        // update() has to be called before, as this does not lay the text out.
        DrawBatch::clear();
        sf::RenderTexture unused;
        text.draw(unused);
    }

    test::PrefabFiles prefabs;

private:
    int m_files = 0;
};
} // namespace

TEST_F(TextRendererTest, SizeAndPositionScaleWithTheScreenFromTheAnchor)
{
    TextRenderer* text =
        spawnText(R"({"font": "powerchord", "string": "WAVE 3", "size": 30})", R"(, "position": [-150, 60])");
    // 30 * 1280 / 1920 = 20. The anchor is the top right corner (1280, 0), and the offset shrinks
    // by the same factor: 1280 - 150 * 2/3 = 1180 and 60 * 2/3 = 40.
    EXPECT_EQ(text->m_characterSize, 20u);
    text->update();
    EXPECT_NEAR(text->m_text.getPosition().x, 1180.f, 0.01f);
    EXPECT_NEAR(text->m_text.getPosition().y, 40.f, 0.01f);
}

TEST_F(TextRendererTest, TheShadowIsQueuedFirstDarkerAndOffset)
{
    TextRenderer* text = spawnText(R"({"font": "powerchord", "string": "BOSS", "color": [200, 100, 50],
        "opacity": 0.5})");
    text->update();
    queue(*text);
    ASSERT_EQ(DrawBatch::size(), 2u);
    const sf::Text& shadow = DrawBatch::record(0).text;
    const sf::Text& front = DrawBatch::record(1).text;
    // The shadow has 12 percent of each colour channel: 200, 100, 50 become 24, 12, 6. Its alpha
    // follows the text's own: 127 * 240 / 255 = 119.5, cut to 119, so a faded text has a faded
    // shadow.
    EXPECT_EQ(shadow.getFillColor(), sf::Color(24, 12, 6, 119));
    EXPECT_EQ(front.getFillColor(), sf::Color(200, 100, 50, 127));
    // The distance is measured between the two records, so it does not depend on where the anchor
    // puts the text.
    const sf::Vector2f offset = shadow.getPosition() - front.getPosition();
    EXPECT_NEAR(offset.x, 2.f / 3.f, 1e-4f);
    EXPECT_NEAR(offset.y, 2.f, 1e-4f);
}

TEST_F(TextRendererTest, WithoutAColourTheTextIsBlackWithABlackShadow)
{
    TextRenderer* text = spawnText(R"({"string": "x"})");
    text->update();
    queue(*text);
    // Black stays black when darkened, so only alpha tells the two records apart: 240 for the
    // shadow and 255 for the text.
    EXPECT_EQ(DrawBatch::record(0).text.getFillColor(), sf::Color(0, 0, 0, 240));
    EXPECT_EQ(DrawBatch::record(1).text.getFillColor(), sf::Color::Black);
}

TEST_F(TextRendererTest, ALongerStringStaysCentredOnTheSamePoint)
{
    TextRenderer* text = spawnText(R"({"font": "powerchord", "string": "GO", "size": 60})");
    // update() has to run before measuring, because the bounds depend on the layout made for the
    // current string. Different letters fill different boxes, hence the tolerance of 2 and 3
    // pixels below.
    const auto centre = [&]
    {
        text->update();
        const sf::FloatRect bounds = text->m_text.getGlobalBounds();
        return sf::Vector2f(bounds.left + bounds.width / 2.f, bounds.top + bounds.height / 2.f);
    };
    const sf::Vector2f shortCentre = centre();
    text->setString("STANCE CHANGE REQUIRES FLUX");
    const sf::Vector2f longCentre = centre();
    EXPECT_NEAR(longCentre.x, shortCentre.x, 2.f);
    EXPECT_NEAR(longCentre.y, shortCentre.y, 3.f);
    EXPECT_EQ(text->m_string, "STANCE CHANGE REQUIRES FLUX");
}

TEST_F(TextRendererTest, WrongValuesAreReportedAndSizeStays)
{
    TextRenderer* text = spawnText(R"({"size": -5, "color": [1, 2], "string": 7, "blendmode": "Additive"})");
    // 30 is the default of sf::Text, which shows that the rejected size never reached it: a size
    // of 30 taken from the prefab would have been scaled to 20.
    EXPECT_EQ(text->m_text.getCharacterSize(), 30u);
    EXPECT_EQ(text->m_blendMode, sf::BlendAlpha);
    EXPECT_EQ(reports.count("'textrenderer/size'"), 1u);
    EXPECT_EQ(reports.count("'textrenderer/color'"), 1u);
    EXPECT_EQ(reports.count("'textrenderer/string'"), 1u);
}

TEST_F(TextRendererTest, ATextWithoutNativeWidthIsNotScaled)
{
    // No layer, anchor or native width is given here, so the scale is 1: size 24 and position (10,
    // 20) arrive unchanged despite the 1920 layout.
    kb::Entity* entity = prefabs.spawn("plain.kbl", R"({"components": {"transform": {"position": [10, 20]},
        "textrenderer": {"size": 24}}})");
    TextRenderer* text = entity->getComponent<TextRenderer>();
    EXPECT_EQ(text->m_characterSize, 24u);
    text->update();
    EXPECT_EQ(text->m_text.getPosition(), sf::Vector2f(10.f, 20.f));
}

TEST_F(TextRendererTest, AStringSetInTheEntityUpdateIsLaidOutTheSameStep)
{
    TextRenderer* text = spawnText(R"({"font": "powerchord", "string": "A", "size": 30})");
    // Joins the entity to the world and lays out "A", which gives the origin to compare with.
    kb::World::update();
    const sf::Vector2f before = text->m_origin;
    // The text is centred, so its origin moves right as the line gets wider. text->update() is not
    // called here: step() alone has to refresh the layout.
    text->setString("A MUCH LONGER LINE");
    text->getEntity()->step(); // components, update(), postUpdate(), then the text
    EXPECT_GT(text->m_origin.x, before.x);
}

TEST_F(TextRendererTest, ATinyNativeWidthCannotOverflowTheCharacterSize)
{
    // The second "native" wins over 1920. Dividing by 1e-30 would give a size no unsigned integer
    // can hold. The width is refused and 1280 used in its place, so the scale is 1 and 30 stays
    // 30.
    TextRenderer* text =
        spawnText(R"({"font": "powerchord", "string": "GO", "size": 30})", R"(, "native": 1e-30)");
    EXPECT_EQ(reports.count("'transform/native'"), 1u);
    EXPECT_EQ(text->m_characterSize, 30u) << "laid out for this screen's own width";
    // Nothing is checked after these calls: the test passes when layout and drawing run to the
    // end.
    kb::World::update();
    kb::World::drawInterface();
}

// Glyphs are rendered into textures: a size beyond any screen would cost seconds and gigabytes.
TEST_F(TextRendererTest, CharacterSizesAreBoundedToWhatAScreenCanShow)
{
    // 1000 is the largest size a prefab may ask for: 1000 * 2/3 = 666.7, cut to 666. 1001 is
    // reported and the default of 30 remains. With a native width of 320 the scale is 1280 / 320 =
    // 4, and the 4000 that follows is cut to the maximum after scaling.
    EXPECT_EQ(spawnText(R"({"size": 1000})")->m_characterSize, 666u);
    EXPECT_EQ(spawnText(R"({"size": 1001})")->m_text.getCharacterSize(), 30u);
    EXPECT_EQ(reports.count("'textrenderer/size'"), 1u);
    EXPECT_EQ(spawnText(R"({"size": 1000})", R"(, "native": 320)")->m_characterSize,
              TextRenderer::MaxCharacterSize)
        << "scaled up four times, then bounded";
}
