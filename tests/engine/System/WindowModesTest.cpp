/*
 * Replaces the system's desktop and mode list with fixed ones and checks which mode Window picks
 * for fullscreen and for a window, and how it lists the resolutions. The replacement lasts as long
 * as the FixedVideoModes object, so it is created before the first call to Window.
 */
#include "support/FixedVideoModes.hpp"

#include <kobal/System/Window.hpp>

#include <gtest/gtest.h>

using kb::Window;
using test::FixedVideoModes;

TEST(WindowModesTest, FullscreenIsTheDesktopAndAWindowOneStepSmaller)
{
    auto modes = FixedVideoModes::fullHd();
    EXPECT_EQ(Window::selectVideoMode(true), sf::VideoMode(1920, 1080, 32));
    EXPECT_EQ(Window::selectVideoMode(false), sf::VideoMode(1600, 900, 32));
}

TEST(WindowModesTest, WithoutASmallerModeOfTheSameShapeBothAreTheDesktop)
{
    // Neither smaller mode qualifies: 1280 x 1024 is 5:4 instead of 16:9, and 1280 x 720 has 16
    // bits instead of 32.
    FixedVideoModes modes({1920, 1080, 32}, {{1920, 1080, 32}, {1280, 1024, 32}, {1280, 720, 16}});
    EXPECT_EQ(Window::selectVideoMode(false), sf::VideoMode(1920, 1080, 32));
    EXPECT_EQ(Window::selectVideoMode(true), sf::VideoMode(1920, 1080, 32));
}

TEST(WindowModesTest, DesktopThatIsNotTheBestModeFallsBackToASmallerMode)
{
    // The best mode, 2560 x 1440, is not the desktop. Fullscreen then takes the next 16:9 mode
    // below the desktop size, not the desktop itself.
    FixedVideoModes modes({1920, 1080, 32}, {{2560, 1440, 32}, {1920, 1080, 32}, {1280, 720, 32}});
    EXPECT_EQ(Window::selectVideoMode(true), sf::VideoMode(1280, 720, 32));
}

TEST(WindowModesTest, EmptyModeListGivesTheDesktop)
{
    FixedVideoModes modes({1366, 768, 24}, {});
    EXPECT_EQ(Window::selectVideoMode(false), sf::VideoMode(1366, 768, 24));
    EXPECT_EQ(Window::selectVideoMode(true), sf::VideoMode(1366, 768, 24));
}

TEST(WindowModesTest, ListsFittingModesOfTheBestDepthSmallestFirst)
{
    auto modes = FixedVideoModes::fullHd();
    // The listing is also printed, so the capture must start before the call and be ended after
    // it.
    testing::internal::CaptureStdout();
    const std::vector<sf::VideoMode> listed = Window::listResolutions();
    const std::string printed = testing::internal::GetCapturedStdout();

    // The order follows the pixel count: 1024 x 768 has 786432 pixels and precedes 1280 x 720 with
    // 921600. In the printed text 1680 x 1050 appears as 16:10, although it reduces to 8:5.
    const std::vector<sf::VideoMode> expected = {{1024, 768, 32}, {1280, 720, 32},  {1280, 1024, 32},
                                                 {1600, 900, 32}, {1680, 1050, 32}, {1920, 1080, 32}};
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(printed, std::string(60, '=') + "\n"
                                              "1024 x 768 (4:3)\n"
                                              "1280 x 720 (16:9)\n"
                                              "1280 x 1024 (5:4)\n"
                                              "1600 x 900 (16:9)\n"
                                              "1680 x 1050 (16:10)\n"
                                              "1920 x 1080 (16:9)\n");
}

TEST(WindowModesTest, EqualPixelCountsKeepTheSystemOrder)
{
    // All four have 1440000 pixels, for example 1600 * 900 and 1800 * 800. Only a stable sort
    // keeps 1600 ahead of 1440; breaking ties by width would swap them.
    FixedVideoModes modes({2000, 2000, 32},
                          {{1200, 1200, 32}, {1600, 900, 32}, {1440, 1000, 32}, {1800, 800, 32}});
    testing::internal::CaptureStdout();
    const auto listed = Window::listResolutions();
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_EQ(listed[0], sf::VideoMode(1200, 1200, 32));
    EXPECT_EQ(listed[1], sf::VideoMode(1600, 900, 32));
    EXPECT_EQ(listed[2], sf::VideoMode(1440, 1000, 32));
    EXPECT_EQ(listed[3], sf::VideoMode(1800, 800, 32));
}
