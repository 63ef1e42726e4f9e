#include "support/Process.hpp"
#include "support/ScriptedDevices.hpp"
#include "support/TempFolder.hpp"

#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/SceneManager.hpp>
#include <kobal/System/Settings.hpp>
#include <kobal/System/Window.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

namespace
{
// Root mean square of the samples of a WAV file written by OpenAL's wave backend (16-bit integers or
// 32-bit floats), on a 0 ... 1 scale.
double loudness(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::uint16_t bits = 0;
    std::size_t data = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();)
    {
        std::uint32_t size = 0;
        std::memcpy(&size, &bytes[at + 4], 4);
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0)
            std::memcpy(&bits, &bytes[at + 8 + 14], 2);
        if (std::memcmp(&bytes[at], "data", 4) == 0)
        {
            data = at + 8;
            break;
        }
        at += 8 + size;
    }
    if (data == 0 || (bits != 16 && bits != 32))
        return 0.0;

    double sum = 0.0;
    std::size_t count = 0;
    for (std::size_t at = data; at + bits / 8 <= bytes.size(); at += bits / 8, ++count)
    {
        double sample = 0.0;
        if (bits == 16)
        {
            std::int16_t value = 0;
            std::memcpy(&value, &bytes[at], 2);
            sample = value / 32768.0;
        }
        else
        {
            float value = 0.f;
            std::memcpy(&value, &bytes[at], 4);
            sample = value;
        }
        sum += sample * sample;
    }
    return count ? std::sqrt(sum / count) : 0.0;
}
} // namespace

// Start-up starts the game's music: a second of play reaches the sound output and is not silence. The
// sound output must not have been opened before in this process (the test runner gives every test a
// process of its own).
TEST(MusicOutputTest, ASecondOfPlayWritesMusicToTheSoundOutput)
{
    if (!test::runsAlone())
        GTEST_SKIP() << "the sound output was configured by an earlier test of this process";
    test::TempFolder folder;
    const std::string output = folder.file("mix.wav");
    test::writeText(folder.file("alsoft.conf"), "[general]\ndrivers = wave\n[wave]\nfile = " + output + "\n");
    test::setEnvironment("ALSOFT_CONF", folder.file("alsoft.conf"));

    test::ScriptedDevices devices;
    kb::Settings::root = Json::Value(Json::objectValue);
    kb::Settings::setMusicVolume(50.f);
    {
        kb::SceneManager manager;
        kb::StartupSettings settings;
        settings.videoMode = sf::VideoMode(320, 180);
        ASSERT_TRUE(manager.init(settings));
        std::this_thread::sleep_for(std::chrono::milliseconds(1200));
        EXPECT_EQ(manager.music().getStatus(), sf::Music::Playing);
        kb::Window::destroy();
        kb::AssetManager::releaseAll();
    }
    // With the music gone, no sound object is left: the output is closed and the file completed.
    EXPECT_GT(loudness(output), 0.01);
}

// Without any sound device the game says so once and plays nothing, instead of failing at every sound.
TEST(MusicOutputTest, WithoutASoundDeviceNothingPlays)
{
    if (!test::runsAlone())
        GTEST_SKIP() << "the sound output was configured by an earlier test of this process";
    test::TempFolder folder;
    test::writeText(folder.file("alsoft.conf"),
                    "[general]\ndrivers = -null,-wave,-alsa,-pulse,-oss,-jack,-sdl2\n");
    test::setEnvironment("ALSOFT_CONF", folder.file("alsoft.conf"));

    test::ScriptedDevices devices;
    kb::Settings::root = Json::Value(Json::objectValue);
    testing::internal::CaptureStdout();
    {
        kb::SceneManager manager;
        kb::StartupSettings settings;
        settings.videoMode = sf::VideoMode(320, 180);
        ASSERT_TRUE(manager.init(settings));
        EXPECT_NE(manager.music().getStatus(), sf::Music::Playing);
        kb::Window::destroy();
        kb::AssetManager::releaseAll();
    }
    EXPECT_NE(testing::internal::GetCapturedStdout().find("No sound device found"), std::string::npos);
}
