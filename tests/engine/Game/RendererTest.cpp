/*
 * Spawns sprites from small renderer blocks and checks the fields they set, the quads they queue
 * and the faults they report. No pixels are compared: queuedAt() moves a sprite and lets it draw,
 * and the tests read the record it leaves in DrawBatch, which the renderers share. The view is
 * 1920 units wide and centred on the origin, so its sides lie at x = -960 and 960.
 */
#include "support/AssetFiles.hpp"
#include "support/PrefabFiles.hpp"
#include "support/ShaderProbe.hpp"
#include "support/WorldFixture.hpp"

#include <kobal/Game/Components/Renderer.hpp>
#include <kobal/Game/Components/Transform.hpp>
#include <kobal/Game/DrawBatch.hpp>
#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/Camera.hpp>
#include <kobal/System/Window.hpp>

#include <gtest/gtest.h>

using kb::DrawBatch;
using kb::Renderer;

namespace
{
class RendererTest : public test::WorldFixture
{
protected:
    RendererTest()
    {
        kb::Window::create(4, sf::VideoMode(320, 180), "renderer", 0, 1920);
        kb::Camera::position = {};
        kb::Camera::zoom = 1.f;
        kb::Camera::applyViewSize();
        test::writeImage(prefabs.folder.file("ship.png"), 40, 20, sf::Color::White);
        test::writeImage(prefabs.folder.file("big.png"), 750, 750, sf::Color::White);
        kb::AssetManager::loadTexture("ship", prefabs.folder.file("ship.png"), false);
        kb::AssetManager::loadTexture("big", prefabs.folder.file("big.png"), false);
    }
    ~RendererTest() override
    {
        // The entities go first, because their renderers point at textures and shaders held by
        // AssetManager, and the window goes last. The base destructor runs after this one and
        // finds the world already shut down.
        kb::World::shutdown();
        kb::AssetManager::releaseAll();
        kb::Window::destroy();
    }

    Renderer* spawnRenderer(const std::string& renderer, const std::string& extra = "")
    {
        // Prefab texts are cached by path: every variant gets its own file.
        const std::string name = "sprite" + std::to_string(++m_files) + ".kbl";
        // `extra` is pasted in front of "components" as raw JSON, so it has to end with a comma,
        // as in the "layer" entry of the culling test.
        kb::Entity* entity = prefabs.spawn(name, R"({)" + extra + R"("components": {"transform": {},
            "renderer": )" + renderer + "}}");
        return entity->getComponent<Renderer>();
    }

    // Draws one entity's renderer at `position` and returns the number of queued records.
    std::size_t queuedAt(Renderer& renderer, sf::Vector2f position)
    {
        renderer.getEntity()->getComponent<kb::Transform>()->m_position = position;
        renderer.update();
        // The batch is shared, so records of an earlier draw would be counted too. The new record
        // stays in place after the return for record(0) to read.
        DrawBatch::clear();
        // Has no size and needs none: draw() puts its quad into DrawBatch and the target is not
        // looked at.
        sf::RenderTexture unused;
        renderer.draw(unused);
        return DrawBatch::size();
    }

    test::PrefabFiles prefabs;

private:
    int m_files = 0;
};
} // namespace

TEST_F(RendererTest, ColourAndOpacity)
{
    // Opacity is held between 0 and 1, without a report, and scaled to 255 with the fraction cut
    // off: 0.5 gives 127.5 and so 127. It replaces the alpha of the colour, so 40 becomes 255 in
    // the last case. Three numbers alone leave alpha at 255.
    const struct
    {
        const char* block;
        sf::Color color;
    } cases[] = {
        {R"({"opacity": 0.5})", {255, 255, 255, 127}},
        {R"({"opacity": 2})", {255, 255, 255, 255}},
        {R"({"opacity": -1})", {255, 255, 255, 0}},
        {R"({"color": [255, 0, 0]})", {255, 0, 0, 255}},
        {R"({"color": [10, 20, 30, 40]})", {10, 20, 30, 40}},
        {R"({"color": [10, 20, 30, 40], "opacity": 1})", {10, 20, 30, 255}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(spawnRenderer(c.block)->m_color, c.color) << c.block;
    EXPECT_TRUE(reports.all().empty());
}

TEST_F(RendererTest, WrongColourAndOpacityAreReportedAndLeaveTheDefault)
{
    // A colour takes three or four whole numbers from 0 to 255. One report is expected for each
    // block, five for the colours and one for the opacity.
    for (const char* block :
         {R"({"color": [300, 0, 0]})", R"({"color": [1, 2]})", R"({"color": "red"})",
          R"({"color": [-1, 0, 0]})", R"({"color": [0.5, 0, 0]})", R"({"opacity": "half"})"})
    {
        EXPECT_EQ(spawnRenderer(block)->m_color, sf::Color::White) << block;
    }
    EXPECT_EQ(reports.count("'renderer/color'"), 5u);
    EXPECT_EQ(reports.count("'renderer/opacity'"), 1u);
}

TEST_F(RendererTest, TextureShowsWhollyAndAnUnknownIdIsReported)
{
    Renderer* renderer = spawnRenderer(R"({"texture": "ship"})");
    EXPECT_EQ(renderer->m_textureRect, sf::FloatRect(0.f, 0.f, 40.f, 20.f));
    EXPECT_EQ(renderer->m_textureSize, sf::Vector2u(40, 20));
    renderer->setTexture("nothing");
    EXPECT_EQ(reports.count("Unable to set renderer texture! Asset ID: nothing"), 1u);
    // A failed change leaves the earlier texture's area as it was.
    EXPECT_EQ(renderer->m_textureRect, sf::FloatRect(0.f, 0.f, 40.f, 20.f));
}

TEST_F(RendererTest, ARepeatedTextureCoversItsAreaAndAWrongAreaIsReported)
{
    const struct
    {
        // Entries only, without braces, because they are joined to the texture id below.
        const char* block;
        sf::FloatRect rect;
        bool repeated;
        // Null where nothing is to be reported, as for an area given without "repeat".
        const char* report;
    } cases[] = {
        {R"("repeat": true, "area": [100, 70.5])", {0.f, 0.f, 100.f, 70.5f}, true, nullptr},
        {R"("repeat": false, "area": [100, 70])", {0.f, 0.f, 40.f, 20.f}, false, nullptr},
        {R"("area": [100, 70])", {0.f, 0.f, 40.f, 20.f}, false, nullptr},
        {R"("repeat": true)", {0.f, 0.f, 40.f, 20.f}, false, "renderer/area"},
        {R"("repeat": true, "area": [100])", {0.f, 0.f, 40.f, 20.f}, false, "renderer/area"},
        {R"("repeat": true, "area": [0, 70])", {0.f, 0.f, 40.f, 20.f}, false, "renderer/area"},
        {R"("repeat": true, "area": [100, -1])", {0.f, 0.f, 40.f, 20.f}, false, "renderer/area"},
        {R"("repeat": "yes", "area": [100, 70])", {0.f, 0.f, 40.f, 20.f}, false, "renderer/repeat"},
    };
    int tile = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.block);
        const std::size_t before = reports.all().size();
        // A texture of its own each time: the repeat flag belongs to the texture.
        const std::string id = "tile" + std::to_string(++tile);
        kb::AssetManager::loadTexture(id, prefabs.folder.file("ship.png"), false);
        Renderer* renderer = spawnRenderer(R"({"texture": ")" + id + R"(", )" + c.block + "}");
        EXPECT_EQ(renderer->m_textureRect, c.rect);
        EXPECT_EQ(renderer->m_texture->isRepeated(), c.repeated);
        // Asserted, because the check below reads the last report, and back() needs a list that is
        // not empty.
        ASSERT_EQ(reports.all().size(), before + (c.report ? 1u : 0u));
        EXPECT_TRUE(!c.report || reports.all().back().text.find(c.report) != std::string::npos)
            << reports.all().back().text;
    }

    // Without a texture even a well-formed repeat is refused, and the rectangle stays empty.
    const std::size_t before = reports.all().size();
    EXPECT_EQ(spawnRenderer(R"({"repeat": true, "area": [100, 70]})")->m_textureRect, sf::FloatRect());
    ASSERT_EQ(reports.all().size(), before + 1u);
    EXPECT_NE(reports.all().back().text.find("renderer/repeat"), std::string::npos) << "nothing to repeat";
}

TEST_F(RendererTest, ARepeatedTextureIsDrawnOverItsAreaWithTextureCoordinatesPastItsSize)
{
    Renderer* sky = spawnRenderer(R"({"texture": "ship", "repeat": true, "area": [400, 100]})");
    ASSERT_EQ(queuedAt(*sky, {0.f, 0.f}), 1u);
    // Corner 0 is the top left and corner 2 the bottom right. The area of 400 by 100 is centred on
    // the origin, and its texture coordinates run on past the 40 by 20 texture: 400 / 40 = 10
    // tiles and 100 / 20 = 5. The reference holds until the batch is next cleared.
    const sf::VertexArray& quad = DrawBatch::record(0).vertices;
    EXPECT_EQ(quad[0].position, sf::Vector2f(-200.f, -50.f));
    EXPECT_EQ(quad[2].position, sf::Vector2f(200.f, 50.f));
    EXPECT_EQ(quad[2].texCoords, sf::Vector2f(400.f, 100.f)) << "ten times across, five times down";
}

TEST_F(RendererTest, BlendModeNames)
{
    EXPECT_EQ(spawnRenderer(R"({"blendmode": "additive"})")->m_blendMode, sf::BlendAdd);
    EXPECT_EQ(spawnRenderer(R"({"blendmode": "multiply"})")->m_blendMode, sf::BlendMultiply);
    EXPECT_EQ(spawnRenderer(R"({"blendmode": "none"})")->m_blendMode, sf::BlendNone);
    // Names are case-sensitive, so this one falls back to alpha blending.
    EXPECT_EQ(spawnRenderer(R"({"blendmode": "Additive"})")->m_blendMode, sf::BlendAlpha);
}

TEST_F(RendererTest, QuadsOutsideTheCameraAreCulledButNeverOnTheInterface)
{
    Renderer* sprite = spawnRenderer(R"({"texture": "ship"})");
    EXPECT_EQ(queuedAt(*sprite, {0.f, 0.f}), 1u);
    // The sprite is 40 wide, so its left edge is at 975 - 20 = 955, just inside 960. At 1000 the
    // edge is at 980 and nothing is queued.
    EXPECT_EQ(queuedAt(*sprite, {975.f, 0.f}), 1u) << "a corner still inside";
    EXPECT_EQ(queuedAt(*sprite, {1000.f, 0.f}), 0u);
    EXPECT_EQ(queuedAt(*sprite, {0.f, -600.f}), 0u);

    Renderer* hud = spawnRenderer(R"({"texture": "ship"})", R"("layer": ["ui", 0], )");
    EXPECT_EQ(queuedAt(*hud, {5000.f, 5000.f}), 1u);
}

TEST_F(RendererTest, QuadIsCentredOnTheTransformWithItsTextureCoordinates)
{
    Renderer* sprite = spawnRenderer(R"({"texture": "ship", "color": [1, 2, 3]})");
    // The quad takes its size from this rectangle, not from the whole texture: 20 by 10 around
    // (100, 50) runs from (90, 45) to (110, 55), and the texture coordinates from (10, 0) to (30,
    // 10).
    sprite->m_textureRect = {10.f, 0.f, 20.f, 10.f};
    ASSERT_EQ(queuedAt(*sprite, {100.f, 50.f}), 1u);
    const sf::VertexArray& quad = DrawBatch::record(0).vertices;
    EXPECT_EQ(quad[0].position, sf::Vector2f(90.f, 45.f));
    EXPECT_EQ(quad[2].position, sf::Vector2f(110.f, 55.f));
    EXPECT_EQ(quad[0].texCoords, sf::Vector2f(10.f, 0.f));
    EXPECT_EQ(quad[2].texCoords, sf::Vector2f(30.f, 10.f));
    EXPECT_EQ(quad[1].color, sf::Color(1, 2, 3));
}

TEST_F(RendererTest, BakedTextureIsSampledAtTheRenderTextureScale)
{
    Renderer* forge = spawnRenderer(R"({"texture": "big"})");
    // Bakes the 750 px texture at half its size, so the coordinates have to stop at 375; going on
    // to 750 would read beyond the baked texture.
    forge->useRenderTexture(375, 375);
    ASSERT_EQ(queuedAt(*forge, {0.f, 0.f}), 1u);
    const DrawBatch::Record& record = DrawBatch::record(0);
    EXPECT_EQ(record.texture, &forge->m_renderTexture->getTexture());
    EXPECT_EQ(record.vertices[0].texCoords, sf::Vector2f(0.f, 0.f));
    EXPECT_EQ(record.vertices[2].texCoords, sf::Vector2f(375.f, 375.f));
}

TEST_F(RendererTest, ShaderParametersOfAWrongLengthAreReportedAndSkipped)
{
    // Both uniforms feed the output, because a GLSL compiler may drop those that do not.
    test::writeText(prefabs.folder.file("glow.frag"),
                    "#version 120\n"
                    "uniform float u_glow;\n"
                    "uniform vec2 u_size;\n"
                    "void main() { gl_FragColor = vec4(u_glow, u_size, 1.0); }\n");
    ASSERT_NE(kb::AssetManager::loadShader("glow", prefabs.folder.file("glow.frag"), false), nullptr);

    Renderer* renderer = spawnRenderer(R"({"shader": {"asset": "glow", "param": {
        "u_glow": 2, "u_size": [1, 2], "u_long": [1, 2, 3, 4, 5], "u_empty": [], "u_null": null, "u_name": "x"}}})");
    EXPECT_EQ(renderer->m_shader, kb::AssetManager::getShader("glow")->get());
    // Only the wrong entries are skipped: six parameters give three reports, and the shader stays
    // set.
    EXPECT_EQ(reports.count("Incorrect amount of parameter arguments in prefab."), 3u);
    EXPECT_EQ(reports.all().size(), 3u);

    // With no shader found, the five values for u_glow go unchecked, and the missing asset adds no
    // report either.
    Renderer* plain =
        spawnRenderer(R"({"shader": {"asset": "missing", "param": {"u_glow": [1, 2, 3, 4, 5]}}})");
    EXPECT_EQ(plain->m_shader, nullptr);
    EXPECT_EQ(reports.all().size(), 3u) << "parameters without a shader are skipped";
    EXPECT_EQ(spawnRenderer(R"({"shader": "glow"})")->m_shader, kb::AssetManager::getShader("glow")->get());
}

TEST_F(RendererTest, TheRenderersClockReachesAShaderThatReadsTheTime)
{
    test::writeText(prefabs.folder.file("timed.frag"), "#version 120\n"
                                                       "uniform float u_time; // seconds\n"
                                                       "void main() { gl_FragColor = vec4(u_time); }\n");
    ASSERT_NE(kb::AssetManager::loadShader("timed", prefabs.folder.file("timed.frag"), false), nullptr);
    Renderer* renderer = spawnRenderer(R"({"shader": "timed"})");
    // The clock moves first, as the update after it is what hands the time to the shader: 1500 ms
    // arrive as 1.5 seconds.
    time.advance(sf::milliseconds(1500));
    renderer->update();
    EXPECT_FLOAT_EQ(test::floatUniform(*renderer->m_shader, "u_time"), 1.5f);
}
