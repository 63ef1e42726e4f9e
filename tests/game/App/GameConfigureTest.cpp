/*
 * Checks how Game turns the saved settings into the kb::StartupSettings it opens with. A row puts
 * a screen mode and two resolutions into the shared kb::Settings::root, runs configure() through a
 * subclass that exposes it, and compares the window style and video mode, along with values that
 * must be the same in every mode.
 */
#include "support/FixedVideoModes.hpp"

#include "App/Game.hpp"

#include <kobal/System/Settings.hpp>

#include <gtest/gtest.h>

namespace
{
class ConfiguredGame : public Game
{
public:
    const kb::StartupSettings& configured()
    {
        configure();
        return m_settings;
    }
};

struct ScreenModeCase
{
    int fullscreen;
    std::uint32_t style;
    sf::VideoMode videoMode;
};

class GameConfigureTest : public ::testing::TestWithParam<ScreenModeCase>
{
protected:
    // root is static, so it is emptied after each test; otherwise one row's settings would reach
    // the next test.
    ~GameConfigureTest() override { kb::Settings::root = Json::Value(); }

    test::FixedVideoModes modes = test::FixedVideoModes::fullHd();
};
} // namespace

TEST_P(GameConfigureTest, ScreenModeChoosesStyleAndVideoMode)
{
    kb::Settings::root = Json::Value(Json::objectValue);
    kb::Settings::validate();
    // Set after validate(), which therefore doesn't see the row's mode: 7 reaches configure() as
    // it stands. The two resolutions below differ so that a mix-up shows: mode 0 must give 1280 x
    // 720 and mode 1 must give 1680 x 1050.
    kb::Settings::root["fullscreen"] = GetParam().fullscreen;
    kb::Settings::setResolution(false, 1280, 720);
    kb::Settings::setResolution(true, 1680, 1050);

    ConfiguredGame game;
    const kb::StartupSettings& settings = game.configured();
    EXPECT_EQ(settings.style, GetParam().style);
    EXPECT_EQ(settings.videoMode, GetParam().videoMode);
    EXPECT_EQ(settings.viewWidth, 1920u);
    EXPECT_EQ(settings.title, "Orvane");
    EXPECT_EQ(settings.antialiasingLevel, 2u);
    EXPECT_EQ(settings.gravity, sf::Vector2f(0.f, 0.f));
}

// Unknown modes (a hand-edited file) open a plain window at the windowed resolution, never at 0 x 0.
INSTANTIATE_TEST_SUITE_P(ScreenModes, GameConfigureTest,
                         ::testing::Values(ScreenModeCase{0, 4, {1280, 720, 32}},
                                           ScreenModeCase{1, 8, {1680, 1050, 32}},
                                           ScreenModeCase{2, 0, {1920, 1080, 32}},
                                           ScreenModeCase{3, 4, {1280, 720, 32}},
                                           ScreenModeCase{7, 4, {1280, 720, 32}}),
                         [](const ::testing::TestParamInfo<ScreenModeCase>& info)
                         { return "Fullscreen" + std::to_string(info.param.fullscreen); });
