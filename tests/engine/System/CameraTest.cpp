/*
 * Checks how the camera turns position, rotation, zoom and shake into views, and window pixels
 * into world points. The camera's fields are static, so the fixture resets them before each test
 * and then calls applyViewSize() to rebuild worldView. Shake lives apart from worldView:
 * addShake() raises it, decayShake() eases it, and shakenView() applies it to a copy. Expected
 * values are worked out from the 960 x 540 window, where one pixel covers two world units at zoom
 * 1.
 */
#include "support/ScriptedDevices.hpp"

#include <kobal/System/Camera.hpp>
#include <kobal/System/Input.hpp>
#include <kobal/System/Random.hpp>
#include <kobal/System/Settings.hpp>
#include <kobal/System/Window.hpp>

#include <gtest/gtest.h>

#include <cmath>

using kb::Camera;

namespace
{
// A 960 x 540 window showing 1920 x 1080 world units.
class CameraTest : public ::testing::Test
{
protected:
    CameraTest()
    {
        // The window comes first because the view's height follows from its shape: 1920 * 540 /
        // 960 = 1080.
        kb::Window::create(4, sf::VideoMode(960, 540), "camera", 0, 1920);
        Camera::position = {};
        Camera::rotation = 0.f;
        Camera::zoom = 1.f;
        Camera::shake = 0.f;
        Camera::applyViewSize();
    }
    ~CameraTest() override { kb::Window::destroy(); }
};

struct WorldPointCase
{
    const char* name;
    sf::Vector2f position;
    float rotation;
    float zoom;
    sf::Vector2f pixel;
    sf::Vector2f world;
};

class ScreenToWorldTest : public CameraTest, public ::testing::WithParamInterface<WorldPointCase>
{
};
} // namespace

TEST_F(CameraTest, ViewIsViewWidthAcrossAndFollowsTheWindowShape)
{
    EXPECT_EQ(kb::Window::viewSize(), sf::Vector2u(1920, 1080));
    EXPECT_EQ(Camera::worldView.getSize(), sf::Vector2f(1920.f, 1080.f));

    kb::Window::recreate(4, sf::VideoMode(500, 400));
    // The width stays at 1920 and only the height follows the new shape: 1920 * 400 / 500 = 1536.
    EXPECT_EQ(kb::Window::viewSize(), sf::Vector2u(1920, 1536));
}

TEST_F(CameraTest, ViewIsCentredOnTheOppositeOfThePosition)
{
    Camera::position = {100.f, -50.f};
    // Changing the position alone does not move worldView; this call carries it over, with both
    // signs flipped.
    Camera::applyViewSize();
    EXPECT_EQ(Camera::worldView.getCenter(), sf::Vector2f(-100.f, 50.f));
}

TEST_F(CameraTest, ZoomIsClampedAndScalesTheView)
{
    const struct
    {
        float requested, stored;
    } cases[] = {{20.f, 10.f}, {0.f, 0.1f}, {-3.f, 0.1f}, {2.f, 2.f}, {0.5f, 0.5f}};
    // Zoom is held between 0.1 and 10, which also keeps zero and negative requests from collapsing
    // or flipping the view. A larger zoom shows more: 20 is stored as 10, giving a view 19200
    // units wide.
    for (const auto& c : cases)
    {
        Camera::setZoom(c.requested);
        EXPECT_FLOAT_EQ(Camera::zoom, c.stored) << c.requested;
        EXPECT_NEAR(Camera::worldView.getSize().x, 1920.f * c.stored, 0.01f) << c.requested;
    }
}

TEST_F(CameraTest, ShakeIsCappedAndEasesByATwelfthPerFrame)
{
    kb::reseedRandom(3);
    // Enough shakes to run well into the cap, so the stored value must be exactly 3.
    for (int i = 0; i < 20; ++i)
        Camera::addShake(1.f);
    EXPECT_FLOAT_EQ(Camera::shake, 3.f);
    // Spin and amplitude are drawn at random, so only their ranges can be checked.
    EXPECT_GE(Camera::shakeSpin, -1.f);
    EXPECT_LE(Camera::shakeSpin, 1.f);
    EXPECT_TRUE(Camera::shakeAmplitude.x >= 5.f && Camera::shakeAmplitude.x <= 10.f);
    EXPECT_TRUE(Camera::shakeAmplitude.y >= 20.f && Camera::shakeAmplitude.y <= 30.f);

    for (int frame = 0; frame < 12; ++frame)
        Camera::decayShake();
    EXPECT_NEAR(Camera::shake, 3.f * std::pow(11.f / 12.f, 12.f), 1e-4f);
    // Checks the same result against a plain number: twelve steps of 11/12 leave about 35.2
    // percent, so 3 falls to roughly 1.056.
    EXPECT_NEAR(Camera::shake / 3.f, 0.352f, 0.001f);
}

namespace
{
struct ShakeSettingCase
{
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    int percent;
};

class ShakeSettingTest : public CameraTest, public ::testing::WithParamInterface<ShakeSettingCase>
{
protected:
    ShakeSettingTest()
    {
        // The settings are static as well; the destructor empties them again so that later tests
        // do not inherit this strength.
        kb::Settings::root = Json::objectValue;
        kb::Settings::root["screenShake"] = GetParam().percent;
    }
    ~ShakeSettingTest() override { kb::Settings::root = Json::Value(); }
};
} // namespace

// The setting scales every shake and its cap; the random numbers a shake draws stay the same, so that the
// setting never changes the course of a game.
TEST_P(ShakeSettingTest, ScalesEachShakeAndTheCapAndTakesNoneOfTheGamesNumbers)
{
    const float strength = static_cast<float>(GetParam().percent) / 100.f;
    kb::reseedRandom(7);
    Camera::addShake(2.f);
    // A request of 2 adds 0.8 at full strength, 0.4 at half and nothing when off.
    EXPECT_FLOAT_EQ(Camera::shake, 0.8f * strength);
    // Drawn right after a shake and compared below with the first number of a fresh run from the
    // same seed. They match only if addShake() took nothing from that sequence.
    const float nextNumber = kb::random(0.f, 1.f);
    for (int i = 0; i < 20; ++i)
        Camera::addShake(5.f);
    EXPECT_FLOAT_EQ(Camera::shake, 3.f * strength);

    kb::reseedRandom(7);
    EXPECT_EQ(kb::random(0.f, 1.f), nextNumber) << "the shake takes none of the game's numbers";

    const sf::View shaken = Camera::shakenView();
    // Compares two yes-or-no answers: the centres must be equal at 0 percent and must differ at
    // any other strength.
    EXPECT_EQ(shaken.getCenter() == Camera::worldView.getCenter(), GetParam().percent == 0)
        << "the view moves unless the shake is off";
    EXPECT_EQ(shaken.getRotation() == Camera::worldView.getRotation(), GetParam().percent == 0);
}

INSTANTIATE_TEST_SUITE_P(Strengths, ShakeSettingTest,
                         ::testing::Values(ShakeSettingCase{"Off", 0}, ShakeSettingCase{"Half", 50},
                                           ShakeSettingCase{"Full", 100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraTest, ShakenViewMovesAndTurnsACopyOnly)
{
    // Set directly instead of through addShake(), whose random spin and amplitude would leave
    // nothing exact to compare.
    Camera::shake = 1.f;
    Camera::shakeSpin = 1.f;
    Camera::shakeAmplitude = {10.f, 20.f};
    const sf::View shaken = Camera::shakenView();

    // sin(3) is about 0.141, so the centre moves by about (1.41, 2.82) and the view turns by about
    // 0.288 degrees.
    const float swing = std::sin(3.f);
    EXPECT_NEAR(shaken.getCenter().x, swing * 10.f, 1e-3f);
    EXPECT_NEAR(shaken.getCenter().y, swing * 20.f, 1e-3f);
    EXPECT_NEAR(shaken.getRotation(), std::sin(0.5f) * 0.6f, 1e-4f);
    EXPECT_EQ(Camera::worldView.getCenter(), sf::Vector2f(0.f, 0.f));

    Camera::shake = 0.f;
    // Spin and amplitude are still set, yet with no shake left the view must not move.
    EXPECT_EQ(Camera::shakenView().getCenter(), sf::Vector2f(0.f, 0.f));
}

TEST_P(ScreenToWorldTest, MapsWindowPixelsThroughZoomRotationAndPosition)
{
    const WorldPointCase& c = GetParam();
    // applyViewSize() is not called after these changes, so screenToWorld() has to take account of
    // the new values itself.
    Camera::position = c.position;
    Camera::rotation = c.rotation;
    Camera::zoom = c.zoom;
    const sf::Vector2f world = Camera::screenToWorld(c.pixel.x, c.pixel.y);
    EXPECT_NEAR(world.x, c.world.x, 0.01f);
    EXPECT_NEAR(world.y, c.world.y, 0.01f);
}

// "All" traced through: the pixel lies 480 right of the centre, which is 960 units, or 480 at zoom
// 0.5. A quarter turn makes that (0, 480), and taking away the position (10, 20) gives (-10, 460).
INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenToWorldTest,
    ::testing::Values(WorldPointCase{"Centre", {}, 0.f, 1.f, {480.f, 270.f}, {0.f, 0.f}},
                      WorldPointCase{"TopLeft", {}, 0.f, 1.f, {0.f, 0.f}, {-960.f, -540.f}},
                      WorldPointCase{"Moved", {100.f, 200.f}, 0.f, 1.f, {480.f, 270.f}, {-100.f, -200.f}},
                      WorldPointCase{"Zoomed", {}, 0.f, 2.f, {960.f, 540.f}, {1920.f, 1080.f}},
                      WorldPointCase{"Turned", {}, 90.f, 1.f, {960.f, 270.f}, {0.f, 960.f}},
                      WorldPointCase{"All", {10.f, 20.f}, 90.f, 0.5f, {960.f, 270.f}, {-10.f, 460.f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraTest, MouseWorldPositionTruncatesTowardZero)
{
    test::ScriptedDevices devices;
    Camera::position = {0.25f, 0.75f};
    devices.mouse = {480, 270};
    EXPECT_EQ(kb::Input::mouseWorldPosition(), sf::Vector2i(0, 0)); // (-0.25, -0.75) truncated
    devices.mouse = {0, 0};
    // The exact point is (-960.25, -540.75); rounding down would give (-961, -541).
    EXPECT_EQ(kb::Input::mouseWorldPosition(), sf::Vector2i(-960, -540));
}
