/*
 * Plays a short generated sample through SoundAsset and checks the handles, volumes, pitches and
 * instance limit it keeps. The fixture writes the file and fills the shared settings before
 * loading, then clears the settings again. Playback ends on its own time, so tests that need a
 * sound to finish call removeStopped() repeatedly inside eventually().
 */
#include "support/AssetFiles.hpp"
#include "support/TempFolder.hpp"

#include <kobal/System/Assets/SoundAsset.hpp>
#include <kobal/System/Settings.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

using kb::SoundAsset;

namespace
{
class SoundAssetTest : public ::testing::Test
{
protected:
    SoundAssetTest()
    {
        test::writeSound(folder.file("beep.wav"), 0.1f);
        kb::Settings::root = Json::Value(Json::objectValue);
        kb::Settings::setSoundVolume(90.f);
        EXPECT_TRUE(sound.load());
    }
    ~SoundAssetTest() override { kb::Settings::root = Json::Value(); }

    // Playback runs on the audio library's thread: wait (boundedly) until it has reached a state.
    static bool eventually(const std::function<bool()>& reached)
    {
        // The steady clock keeps the five-second limit unaffected by changes to the system time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!reached())
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    // Must stay declared before the sound, whose initialiser asks the folder for the path. The
    // file itself is written later, in the constructor body, just before load().
    test::TempFolder folder;
    SoundAsset sound{folder.file("beep.wav")};
};
} // namespace

TEST_F(SoundAssetTest, VolumeIsTheSoundSettingTimesThePercentFixedAtStart)
{
    // 90 * 60 / 100 = 54. The later setting of 10 leaves this instance alone and shows only in the
    // next one: 10 * 100 / 100 = 10.
    const unsigned handle = sound.play(60.f);
    ASSERT_NE(sound.instance(handle), nullptr);
    EXPECT_FLOAT_EQ(sound.instance(handle)->getVolume(), 54.f);

    kb::Settings::setSoundVolume(10.f);
    EXPECT_FLOAT_EQ(sound.instance(handle)->getVolume(), 54.f);
    EXPECT_FLOAT_EQ(sound.instance(sound.play(100.f))->getVolume(), 10.f);
}

TEST_F(SoundAssetTest, HandlesCountUpFromTheLargestLiveOneAndRestartWhenNoneIsLeft)
{
    EXPECT_EQ(sound.play(50.f), 1u);
    EXPECT_EQ(sound.play(50.f), 2u);
    const unsigned slow = sound.play(50.f);
    EXPECT_EQ(slow, 3u);
    // At pitch 8 the 0.1 s sample lasts about 12 ms, so the first two end long before the slowed
    // third.
    sound.setPitch(1, 8.f);
    sound.setPitch(2, 8.f);
    sound.setPitch(slow, 0.1f); // a second long

    ASSERT_TRUE(eventually(
        [&]
        {
            sound.removeStopped();
            return sound.instanceCount() == 1;
        }));
    EXPECT_NE(sound.instance(slow), nullptr);
    // Handles 1 and 2 are free again, but the count goes on from the live 3.
    EXPECT_EQ(sound.play(50.f), 4u);

    sound.stopAll();
    EXPECT_EQ(sound.instanceCount(), 0u);
    EXPECT_EQ(sound.play(50.f), 1u);
}

TEST_F(SoundAssetTest, TwentyFiveInstancesAtMost)
{
    for (unsigned i = 1; i <= SoundAsset::MaxInstances; ++i)
        ASSERT_EQ(sound.play(10.f), i);
    // Zero is the answer of a refused play, so it can't be mistaken for a live handle, which
    // starts at 1.
    EXPECT_EQ(sound.play(10.f), 0u);
    sound.setPitch(0, 2.f); // no instance: nothing happens
    EXPECT_EQ(sound.instanceCount(), SoundAsset::MaxInstances);

    ASSERT_TRUE(eventually(
        [&]
        {
            sound.removeStopped();
            return sound.instanceCount() < SoundAsset::MaxInstances;
        }));
    EXPECT_NE(sound.play(10.f), 0u);
}

TEST_F(SoundAssetTest, PitchOfARemovedHandleIsIgnored)
{
    const unsigned handle = sound.play(10.f);
    sound.setPitch(handle, 1.5f);
    EXPECT_FLOAT_EQ(sound.instance(handle)->getPitch(), 1.5f);
    sound.stopAll();
    // The handle is stale now: the call must neither fail nor bring the instance back.
    sound.setPitch(handle, 0.5f);
    EXPECT_EQ(sound.instance(handle), nullptr);
}

TEST(SoundAssetUnloadedTest, AnUnloadedSampleNeverPlays)
{
    SoundAsset sound("nothing.wav");
    EXPECT_EQ(sound.play(100.f), 0u);
}

TEST(AssetDeathTest, LoadingTwiceOrWithoutAFileNameIsAProgrammingError)
{
    test::TempFolder folder;
    test::writeSound(folder.file("beep.wav"), 0.01f);
    // A death test runs its statement in a child process, so the expected abort doesn't end the
    // test run. The asset is created inside it for that reason.
    EXPECT_DEATH(
        {
            SoundAsset sound(folder.file("beep.wav"));
            sound.load();
            sound.load();
        },
        "Sound sample has already been loaded");
    EXPECT_DEATH(SoundAsset("").load(), "Must have file name");
}
