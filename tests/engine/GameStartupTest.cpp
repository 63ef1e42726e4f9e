/*
 * Runs the whole application from start to end with replaced devices, time, video modes and
 * settings file. RecordingStartup notes in a journal which hooks run and what is already set up at
 * that moment, then ends the loop after one scene update. The second group of tests makes the
 * graphics check fail and expects no scene, one report and a saved settings file. Much of the
 * state is global, so the fixture resets it before and after each test.
 */
#include "support/FixedVideoModes.hpp"
#include "support/ManualTime.hpp"
#include "support/RecordingScene.hpp"
#include "support/Reports.hpp"
#include "support/ScriptedDevices.hpp"
#include "support/TempFolder.hpp"

#include <kobal/Game/World.hpp>
#include <kobal/GameStartup.hpp>
#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/Gpu.hpp>
#include <kobal/System/Log.hpp>
#include <kobal/System/SceneManager.hpp>
#include <kobal/System/Settings.hpp>
#include <kobal/System/Window.hpp>

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
// Global because the overlay scene and the entity below take no arguments; the fixture empties it
// before each test.
std::vector<std::string> journal;

// Records the order of the application's hooks and ends its loop after a few steps.
class RecordingStartup : public kb::GameStartup
{
protected:
    void configure() override
    {
        // The text depends on whether the settings document is there, which proves that loading
        // comes before configure(). prepare() uses the window pointer in the same way.
        journal.push_back(kb::Settings::root.isObject() ? "configure (settings loaded)" : "configure");
        m_settings.videoMode = sf::VideoMode(320, 180);
    }

    void prepare() override { journal.push_back(kb::Window::m_window ? "prepare (window open)" : "prepare"); }

    void createFirstScene() override
    {
        journal.push_back("createFirstScene");
        kb::World::spawn<Survivor>();
        auto* scene = new test::RecordingScene("scene", journal);
        // Ends the loop from inside the first update, so that exactly one "scene.update" is
        // expected.
        scene->onUpdate = [] { kb::SceneManager::running = false; };
        kb::SceneManager::setScene(scene);
        // The overlay is there for its draw(), which moves the clock. Without it the manual time
        // would stand still, no step would be due, and the loop would not reach the update that
        // ends it.
        kb::SceneManager::setOverlayScene(new Clock);
        kb::SceneManager::overlayActive = true;
    }

private:
    // Tells whether the World deleted it before the assets were released.
    struct Survivor : kb::Entity
    {
        ~Survivor() override
        {
            // An empty texture list stands for released assets. This tells the two cases apart
            // only because the application has at least one texture loaded while it runs.
            journal.push_back(kb::AssetManager::textures.empty() ? "entity deleted after the assets"
                                                                 : "entity deleted before the assets");
        }
    };

    // Moves the manual time along at each frame so that the loop takes steps.
    struct Clock : test::RecordingScene
    {
        Clock() : RecordingScene("clock", journal) {}
        void draw() override { test::ManualTime::advanceSeconds(0.02f); }
    };
};

// Fails the texture size check alone, as shaders are reported as present. The next function does
// the reverse, so each case leads to one certain message.
kb::GpuCapabilities weakGpu()
{
    return {2048, true};
}

kb::GpuCapabilities gpuWithoutShaders()
{
    return {8192, false};
}

class GameStartupTest : public ::testing::Test
{
protected:
    GameStartupTest()
    {
        journal.clear();
        // Keeps the settings in a temporary folder, so a run neither reads nor overwrites a real
        // settings file.
        kb::Settings::fileName = folder.file("settings.cfg");
        // A test that ran before may have ended its loop by lowering this flag, and the next loop
        // would then stop at once.
        kb::SceneManager::running = true;
    }

    ~GameStartupTest() override
    {
        // Removes the replaced query, so that the failure does not carry over to other tests.
        kb::Gpu::installQuery(nullptr);
        kb::SceneManager::destroyScenes();
        kb::Settings::fileName = "settings.cfg";
    }

    test::TempFolder folder;
    test::FixedVideoModes modes = test::FixedVideoModes::fullHd();
    test::ManualTime time;
    test::ScriptedDevices devices;
    test::Reports reports;
};
} // namespace

TEST_F(GameStartupTest, RunsTheHooksInOrderAndSavesTheSettingsAtTheEnd)
{
    RecordingStartup startup;
    startup.run();

    // Stops here if the journal is too short, since the lines below read it by index.
    ASSERT_GE(journal.size(), 5u);
    EXPECT_EQ(journal[0], "configure (settings loaded)");
    EXPECT_EQ(journal[1], "prepare") << "before the window opens";
    EXPECT_EQ(journal[2], "createFirstScene");
    EXPECT_EQ(journal[3], "scene.load");
    EXPECT_EQ(test::countOf(journal, "scene.update"), 1u);
    EXPECT_EQ(kb::Window::m_window, nullptr) << "the loop closes the window";
    EXPECT_TRUE(kb::AssetManager::textures.empty()) << "every asset is released at the end";
    EXPECT_EQ(test::countOf(journal, "entity deleted before the assets"), 1u);
    EXPECT_EQ(kb::World::getEntityCount(), 0u);
    EXPECT_TRUE(std::filesystem::exists(kb::Settings::fileName));
    EXPECT_TRUE(kb::Settings::root.isNull()) << "the document is dropped after saving";
    EXPECT_TRUE(reports.all().empty());
}

// The parameter pairs a graphics query with the first part of the message it has to cause.
class GameStartupFailureTest
    : public GameStartupTest,
      public ::testing::WithParamInterface<std::pair<kb::Gpu::QueryFunction, const char*>>
{
};

TEST_P(GameStartupFailureTest, FailedGpuCheckIsReportedAndStillSavesTheSettings)
{
    kb::Gpu::installQuery(GetParam().first);
    // The file holds one setting, in a form the program does not write itself. Finding it later as
    // 12.0, with a space before the colon, proves that it was loaded and written again.
    test::writeText(kb::Settings::fileName, R"({"volume": {"music": 12}})");

    RecordingStartup startup;
    startup.run();

    EXPECT_EQ(journal, (std::vector<std::string>{"configure (settings loaded)", "prepare"}))
        << "no scene is ever created";
    EXPECT_EQ(kb::Window::m_window, nullptr);
    ASSERT_EQ(reports.all().size(), 1u);
    EXPECT_EQ(reports.all()[0].level, kb::Log::Error);
    // The reason comes from the parameter, and the advice after it is the same for both cases.
    EXPECT_EQ(reports.all()[0].text, std::string(GetParam().second) +
                                         "Please update your graphics drivers and/or upgrade your GPU.");
    EXPECT_NE(test::readText(kb::Settings::fileName).find("\"music\" : 12.0"), std::string::npos)
        << "the repaired settings reach the file";
}

// The test names come from the index, and anything after the first is called "NoShaders". A third
// entry needs a name of its own, because GoogleTest does not accept duplicates.
INSTANTIATE_TEST_SUITE_P(
    Gpus, GameStartupFailureTest,
    ::testing::Values(std::make_pair(&weakGpu, "Your GPU does not support large enough textures.\n\n"),
                      std::make_pair(&gpuWithoutShaders,
                                     "Your GPU does not support shaders (required GLSL version 120).\n\n")),
    [](const auto& info)
    { return info.index == 0 ? std::string("SmallTextures") : std::string("NoShaders"); });
