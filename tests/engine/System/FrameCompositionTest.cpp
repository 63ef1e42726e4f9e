#include "support/AssetFiles.hpp"
#include "support/ManualTime.hpp"
#include "support/RecordingScene.hpp"
#include "support/Reports.hpp"
#include "support/ScriptedDevices.hpp"
#include "support/TempFolder.hpp"

#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/Camera.hpp>
#include <kobal/System/Random.hpp>
#include <kobal/System/SceneManager.hpp>
#include <kobal/System/Settings.hpp>
#include <kobal/System/Window.hpp>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using kb::SceneManager;

namespace
{
// Shows what reached it: the inverted red of the world picture, the green of the grid texture, and the
// window width (÷ 4) it was told in blue.
const char* const ProbeShader = R"(#version 120
uniform sampler2D u_texture;
uniform sampler2D u_grid;
uniform vec2 u_resolution;
uniform float u_flicker;
void main()
{
    vec4 world = texture2D(u_texture, gl_TexCoord[0].xy);
    vec4 grid = texture2D(u_grid, gl_TexCoord[0].xy);
    gl_FragColor = vec4(1.0 - world.r, grid.g, u_resolution.x / 4.0 / 255.0 + u_flicker * 0.0, 1.0);
}
)";

// Shows the flicker it was given, in every channel.
const char* const FlickerShader = R"(#version 120
uniform sampler2D u_texture;
uniform sampler2D u_grid;
uniform vec2 u_resolution;
uniform float u_flicker;
void main()
{
    gl_FragColor = vec4(vec3(u_flicker), 1.0);
}
)";

// A scene that draws a blue square in the top-left corner of the window.
class CornerScene : public test::RecordingScene
{
public:
    explicit CornerScene(std::vector<std::string>& journal) : RecordingScene("corner", journal) {}
    void draw() override
    {
        // The tested pixel (5, 5) lies inside this square only if one unit is one pixel when the
        // scene draws. Under a 1920-wide view on the 320-pixel window, ten units would cover less
        // than two pixels.
        sf::RectangleShape square({10.f, 10.f});
        square.setFillColor(sf::Color::Blue);
        kb::Window::m_window->draw(square);
    }
};

// Start-up in a folder of its own, whose data/ holds plain pictures and the probe shader.
class FrameCompositionTest : public ::testing::Test
{
protected:
    explicit FrameCompositionTest(const char* postShader = ProbeShader) : m_previousFolder(fs::current_path())
    {
        fs::create_directories(folder.path() / "data/effects");
        test::writeImage(folder.file("data/loading.png"), 1500, 380, sf::Color::White);
        test::writeImage(folder.file("data/hexgrid.png"), 64, 64, sf::Color::Green);
        test::writeImage(folder.file("data/mousecursor.png"), 76, 76, sf::Color::Red);
        test::writeText(folder.file("data/effects/scanlinevignette.frag"), postShader);
        fs::current_path(folder.path());

        kb::StartupSettings settings;
        settings.videoMode = sf::VideoMode(320, 180);
        settings.viewWidth = 1920;
        EXPECT_TRUE(manager.init(settings));
        SceneManager::setScene(new CornerScene(journal));
    }

    // The working folder is changed back here because the members are destroyed after this body:
    // the temporary folder is then no longer in use when its own object goes.
    ~FrameCompositionTest() override
    {
        SceneManager::destroyScenes();
        kb::Window::destroy();
        kb::AssetManager::releaseAll();
        fs::current_path(m_previousFolder);
    }

    // The texture is given the window's current size because update() copies the whole window into
    // it. The size is asked for on each call, so the capture also fits after the window was
    // recreated.
    sf::Image composedFrame()
    {
        manager.composeFrame();
        sf::Texture capture;
        capture.create(kb::Window::size().x, kb::Window::size().y);
        capture.update(*kb::Window::m_window);
        return capture.copyToImage();
    }

    test::TempFolder folder;
    test::ManualTime time;
    test::ScriptedDevices devices;
    test::Reports reports;
    std::vector<std::string> journal;
    SceneManager manager;

private:
    fs::path m_previousFolder;
};

// Each channel may be off by 2, which leaves room for rounding in the shader and the read-back.
// Alpha is not compared.
void expectColor(const sf::Image& image, unsigned x, unsigned y, sf::Color expected)
{
    const sf::Color actual = image.getPixel(x, y);
    EXPECT_NEAR(actual.r, expected.r, 2) << "at " << x << ", " << y;
    EXPECT_NEAR(actual.g, expected.g, 2) << "at " << x << ", " << y;
    EXPECT_NEAR(actual.b, expected.b, 2) << "at " << x << ", " << y;
}
} // namespace

TEST_F(FrameCompositionTest, WorldGoesThroughThePostPassThenScenesAndCursorOnTop)
{
    devices.mouse = {200, 100};
    const sf::Image frame = composedFrame();

    // World red 0 is inverted to 255, the grid picture gives green 255, and the width gives blue
    // 320 / 4 = 80.
    expectColor(frame, 100, 150, sf::Color(255, 255, 80)); // the black world, post-processed
    expectColor(frame, 5, 5, sf::Color::Blue);             // the scene, untouched by the shader
    expectColor(frame, 200, 100, sf::Color::Red);          // the cursor at the mouse
    EXPECT_TRUE(reports.all().empty());
    EXPECT_FALSE(kb::Window::cursorVisible) << "the system cursor is hidden";
}

// Turned off, the screen effects skip the pass: the black world stays black where the probe would have
// lit it, the scene and the cursor still draw on top, a screenshot still takes the frame, and the frame
// still draws its one flicker number, so that the setting moves no other effect's numbers.
TEST_F(FrameCompositionTest, WithoutTheScreenEffectsTheWorldIsShownAsDrawn)
{
    kb::Settings::root = Json::objectValue;
    kb::Settings::root["screenEffects"] = false;
    devices.mouse = {200, 100};
    kb::reseedRandom(5);
    sf::Image frame;
    for (int i = 0; i < 2; ++i)
        frame = composedFrame();
    std::vector<sf::Image> captures;
    SceneManager::captureNextFrame([&](const sf::Image& taken) { captures.push_back(taken); });
    frame = composedFrame();
    const float next = kb::effectRandom(0.f, 1.f);
    kb::Settings::root = Json::Value();

    expectColor(frame, 100, 150, sf::Color::Black);
    expectColor(frame, 5, 5, sf::Color::Blue);
    expectColor(frame, 200, 100, sf::Color::Red);
    ASSERT_EQ(captures.size(), 1u);
    expectColor(captures[0], 100, 150, sf::Color::Black);
    expectColor(captures[0], 5, 5, sf::Color::Blue);
    kb::reseedRandom(5);
    for (int i = 0; i < 3; ++i)
        kb::effectRandom(0.f, 1.f);
    EXPECT_EQ(kb::effectRandom(0.f, 1.f), next) << "one flicker number a frame, pass or not";
}

TEST_F(FrameCompositionTest, ANewWindowSizeReachesThePostPassBeforeTheNextFrame)
{
    kb::Window::recreate(4, sf::VideoMode(640, 360));
    // Without this frame the shader would still hold the old width and blue would come out as 80.
    manager.frame(); // the size check at the start of the frame
    const sf::Image frame = composedFrame();
    ASSERT_EQ(frame.getSize(), sf::Vector2u(640, 360));
    // The point lies outside the former 320 x 180 area, so it also shows that the picture fills
    // the new window. Blue is now 640 / 4 = 160.
    expectColor(frame, 500, 300, sf::Color(255, 255, 160));
    // The world view keeps the 1920 units asked for at start-up, and its height follows from 16:9,
    // whatever the window's size in pixels.
    EXPECT_EQ(kb::Camera::worldView.getSize(), sf::Vector2f(1920.f, 1080.f));
}

TEST_F(FrameCompositionTest, ShakeEasesPerFrameAndStandsStillWhilePaused)
{
    kb::Camera::shake = 3.f;
    composedFrame();
    // One composed frame takes a twelfth off: 3 becomes 2.75.
    EXPECT_FLOAT_EQ(kb::Camera::shake, 3.f * 11.f / 12.f);

    // The flag is static, so it is put back before the check. A second easing step would have
    // given about 2.52 instead of 2.75.
    SceneManager::paused = true;
    composedFrame();
    SceneManager::paused = false;
    EXPECT_FLOAT_EQ(kb::Camera::shake, 3.f * 11.f / 12.f);
}

// What a capture holds is what the window shows, less what comes after it: the last layer and the cursor.
TEST_F(FrameCompositionTest, ACaptureHoldsTheComposedFrameWithoutTheLastLayerOrTheCursor)
{
    devices.mouse = {200, 100};
    SceneManager::lastLayer = [](sf::RenderTarget& target)
    {
        sf::RectangleShape mark({20.f, 20.f});
        mark.setPosition(50.f, 20.f);
        mark.setFillColor(sf::Color::Yellow);
        target.draw(mark);
    };
    std::vector<sf::Image> captures;
    SceneManager::captureNextFrame([&](const sf::Image& frame) { captures.push_back(frame); });
    const sf::Image shown = composedFrame();
    SceneManager::lastLayer = nullptr;

    ASSERT_EQ(captures.size(), 1u);
    const sf::Image& captured = captures[0];
    ASSERT_EQ(captured.getSize(), shown.getSize());
    expectColor(shown, 60, 30, sf::Color::Yellow);
    expectColor(shown, 200, 100, sf::Color::Red);
    expectColor(captured, 60, 30, sf::Color(255, 255, 80)); // the world beneath the last layer
    expectColor(captured, 200, 100, sf::Color(255, 255, 80));
    expectColor(captured, 5, 5, sf::Color::Blue);
    // Everywhere else the two are the same picture.
    for (unsigned y = 0; y < shown.getSize().y; y += 7)
        for (unsigned x = 0; x < shown.getSize().x; x += 7)
        {
            const bool mark = x >= 48 && x < 72 && y >= 18 && y < 42;
            const bool cursor = x >= 160 && x < 240 && y >= 60 && y < 140;
            if (!mark && !cursor && captured.getPixel(x, y) != shown.getPixel(x, y))
                ADD_FAILURE() << "the capture differs from the window at " << x << ", " << y;
        }
}

// A scene that opens the window anew while it draws (the settings screen applying a mode).
class ReopeningScene : public test::RecordingScene
{
public:
    explicit ReopeningScene(std::vector<std::string>& journal) : RecordingScene("reopening", journal) {}
    void draw() override
    {
        if (std::exchange(reopen, false))
            kb::Window::recreate(4, sf::VideoMode(400, 200));
    }
    bool reopen = false;
};

TEST_F(FrameCompositionTest, EachRequestTakesOneWholeFrame)
{
    auto* scene = new ReopeningScene(journal);
    SceneManager::setScene(scene);
    std::vector<sf::Vector2u> sizes;
    const auto take = [&](const sf::Image& frame) { sizes.push_back(frame.getSize()); };

    SceneManager::captureNextFrame(take);
    SceneManager::captureNextFrame(take);
    manager.composeFrame();
    manager.composeFrame();
    EXPECT_EQ(sizes, (std::vector<sf::Vector2u>{{320, 180}, {320, 180}})) << "two requests, one frame each";

    // The window opened while the scenes drew shows only what came after: the next frame is taken.
    sizes.clear();
    scene->reopen = true;
    SceneManager::captureNextFrame(take);
    manager.composeFrame();
    EXPECT_TRUE(sizes.empty());
    manager.composeFrame();
    EXPECT_EQ(sizes, (std::vector<sf::Vector2u>{{400, 200}}));

    // A request made while a frame is handed over waits for the frame after it.
    sizes.clear();
    SceneManager::captureNextFrame(
        [&](const sf::Image& frame)
        {
            take(frame);
            SceneManager::captureNextFrame(take);
        });
    manager.composeFrame();
    EXPECT_EQ(sizes.size(), 1u);
    manager.composeFrame();
    EXPECT_EQ(sizes.size(), 2u);
}

struct FlickerCase
{
    const char* name;
    bool reduceFlashes;
};

class PostFlickerTest : public FrameCompositionTest, public ::testing::WithParamInterface<FlickerCase>
{
protected:
    PostFlickerTest() : FrameCompositionTest(FlickerShader)
    {
        kb::Settings::root = Json::objectValue;
        kb::Settings::root["reduceFlashes"] = GetParam().reduceFlashes;
    }
    ~PostFlickerTest() override { kb::Settings::root = Json::Value(); }
};

// The whole picture flickers a little from frame to frame, unless flashes are reduced; either way each
// frame draws one random number, so that the setting leaves the game's numbers as they were.
TEST_P(PostFlickerTest, TheScreenHoldsItsBrightnessWithReducedFlashesAndTakesNoneOfTheGamesNumbers)
{
    kb::reseedRandom(11);
    std::set<int> brightness;
    for (int frame = 0; frame < 6; ++frame)
        brightness.insert(composedFrame().getPixel(100, 150).r);
    const float next = kb::random(0.f, 1.f);
    if (GetParam().reduceFlashes)
        EXPECT_EQ(brightness, (std::set<int>{128})) << "held at the middle of the flicker's range";
    else
        EXPECT_GT(brightness.size(), 3u) << "a new flicker every frame";

    kb::reseedRandom(11);
    EXPECT_EQ(kb::random(0.f, 1.f), next) << "the flicker takes none of the game's numbers";
}

INSTANTIATE_TEST_SUITE_P(Settings, PostFlickerTest,
                         ::testing::Values(FlickerCase{"Flickering", false}, FlickerCase{"Steady", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameCompositionTest, LoadingPicturesAreRegisteredAndTheLoadingCardIsSceneLocal)
{
    // The null checks are fatal because the next line uses the pointer.
    ASSERT_NE(kb::AssetManager::getTexture("loading"), nullptr);
    EXPECT_TRUE(kb::AssetManager::getTexture("loading")->isSceneLocal());
    ASSERT_NE(kb::AssetManager::getTexture("hexgrid"), nullptr);
    EXPECT_FALSE(kb::AssetManager::getTexture("hexgrid")->isSceneLocal());
    ASSERT_NE(kb::AssetManager::getTexture("mousecursor"), nullptr);
}

TEST(StartupWithoutPicturesTest, MissingPicturesAreReportedAndFramesStillDraw)
{
    test::TempFolder folder;
    const fs::path previous = fs::current_path();
    fs::current_path(folder.path());
    test::Reports reports;
    test::ScriptedDevices devices;
    {
        SceneManager manager;
        kb::StartupSettings settings;
        settings.videoMode = sf::VideoMode(320, 180);
        // No pictures were written, yet init must still succeed.
        ASSERT_TRUE(manager.init(settings));
        std::vector<std::string> journal;
        SceneManager::setScene(new test::RecordingScene("scene", journal));
        manager.render();
        EXPECT_EQ(test::countOf(journal, "scene.draw"), 1u);
        // The scene writes to the journal, so it is destroyed while that local vector still
        // exists.
        SceneManager::destroyScenes();
        kb::Window::destroy();
    }
    kb::AssetManager::releaseAll();
    fs::current_path(previous);

    // A count of exactly 1 also shows that drawing a frame does not try the missing file again.
    EXPECT_EQ(reports.count("Unable to load texture: data/loading.png"), 1u);
    EXPECT_EQ(reports.count("Unable to load texture: data/hexgrid.png"), 1u);
    EXPECT_EQ(reports.count("Unable to load texture: data/mousecursor.png"), 1u);
}
