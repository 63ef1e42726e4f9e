/*
 * Drives the scene manager through single frames and event passes, with a hand-moved clock and
 * scripted input in place of the real ones. The recording scenes write their calls to one shared
 * journal, and most tests clear it after the set-up and then compare it with the expected order of
 * calls. The scenes, the flags, the window, the input state and the paused clocks are static, so
 * the fixture sets up or cleans up this state around each test.
 */
#include "support/AssetFiles.hpp"
#include "support/ManualTime.hpp"
#include "support/RecordingScene.hpp"
#include "support/ScriptedDevices.hpp"
#include "support/TempFolder.hpp"
#include "support/WorldFixture.hpp"

#include <kobal/Game/World.hpp>
#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/Input.hpp>
#include <kobal/System/PausableClock.hpp>
#include <kobal/System/SceneManager.hpp>
#include <kobal/System/Window.hpp>

#include <gtest/gtest.h>

using kb::SceneManager;
using test::countOf;
using test::ManualTime;
using test::RecordingScene;

namespace
{
class SceneManagerTest : public ::testing::Test
{
protected:
    // The flags are static and a test may leave them changed, so they are set again here before
    // the next one starts.
    SceneManagerTest()
    {
        kb::Window::create(4, sf::VideoMode(320, 180), "test", 0, 1920);
        SceneManager::running = true;
        SceneManager::escapeQuits = true;
        SceneManager::overlayActive = false;
    }

    // The scenes go first: they note their deletion in the journal, which is a member and
    // therefore still exists while this body runs. Resuming the clocks keeps a test that stopped
    // while paused from holding up the next.
    ~SceneManagerTest() override
    {
        SceneManager::destroyScenes();
        kb::Window::destroy();
        kb::Input::clear();
        kb::PausableClock::resumeAll();
    }

    // The manager owns the scene from here on: setting another one deletes it, so the returned
    // pointer is good until then. Loading already adds a line to the journal, which is why many
    // tests clear it next.
    RecordingScene* installScene(const std::string& name = "scene")
    {
        auto* scene = new RecordingScene(name, journal);
        SceneManager::setScene(scene);
        return scene;
    }

    RecordingScene* installOverlay(bool active)
    {
        auto* overlay = new RecordingScene("overlay", journal);
        SceneManager::setOverlayScene(overlay);
        // Setting an overlay does not touch this flag, so it has to be set separately.
        SceneManager::overlayActive = active;
        return overlay;
    }

    // One loop pass after `seconds` of real time.
    /// A frame after `seconds` on the wall clock; the frame's steps move game time themselves.
    void frameAfter(float seconds)
    {
        // The clock moves before the frame runs, so the frame finds the whole interval already
        // gone by.
        ManualTime::advanceWall(sf::seconds(seconds));
        manager.frame();
    }

    // Members are built in this order and destroyed in reverse, so the manual time and the
    // scripted devices exist before the manager and outlast it.
    ManualTime time;
    test::ScriptedDevices devices;
    std::vector<std::string> journal;
    SceneManager manager;
};

// How much real time one frame covers and how many updates must come of it.
struct FrameCase
{
    float seconds;
    std::size_t steps;
};

class SceneManagerFrameTest : public SceneManagerTest, public ::testing::WithParamInterface<FrameCase>
{
};
} // namespace

// Whatever the frame took, it is rendered exactly once; the simulation gets at most 0.1 s of it.
TEST_P(SceneManagerFrameTest, RunsWholeStepsAndRendersOnce)
{
    installScene();
    journal.clear();
    frameAfter(GetParam().seconds);

    EXPECT_EQ(countOf(journal, "scene.update"), GetParam().steps);
    EXPECT_EQ(countOf(journal, "scene.draw"), 1u);
    // The time left over must be less than a step; a whole step still in there would be an update
    // that was not run.
    EXPECT_GE(manager.accumulator(), 0.f);
    EXPECT_LT(manager.accumulator(), SceneManager::timeStep);
}

// A step is 1/60 s, about 0.0167 s. So 0.01 s holds none, 0.017 s one, 0.04 s two with about
// 0.0067 s left over, and 0.1 s six. Frames of 0.5 s and 30 s are cut to 0.1 s and give six as
// well. The test names use whole milliseconds because a test name may not contain a dot.
INSTANTIATE_TEST_SUITE_P(Frames, SceneManagerFrameTest,
                         ::testing::Values(FrameCase{0.f, 0}, FrameCase{0.01f, 0}, FrameCase{0.017f, 1},
                                           FrameCase{0.04f, 2}, FrameCase{0.1f, 6}, FrameCase{0.5f, 6},
                                           FrameCase{30.f, 6}),
                         [](const ::testing::TestParamInfo<FrameCase>& info)
                         { return std::to_string(static_cast<int>(info.param.seconds * 1000.f)) + "ms"; });

// Neither frame of 0.01 s is long enough for a step, but together they make 0.02 s, so the second
// frame runs one. Both frames draw.
TEST_F(SceneManagerTest, RemainderCarriesIntoTheNextFrame)
{
    installScene();
    journal.clear();
    frameAfter(0.01f);
    frameAfter(0.01f);
    EXPECT_EQ(countOf(journal, "scene.update"), 1u);
    EXPECT_EQ(countOf(journal, "scene.draw"), 2u);
}

TEST_F(SceneManagerTest, StepUpdatesSceneThenActiveOverlayAndDrawsInTheSameOrder)
{
    installScene();
    installOverlay(true);
    journal.clear();
    frameAfter(0.02f);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"scene.update", "overlay.update", "scene.draw", "overlay.draw"}));
}

TEST_F(SceneManagerTest, AStepUpdatesTheSceneThenTheOverlayThenTheWorld)
{
    installScene();
    installOverlay(true);
    // A frame of no time runs no step.
    frameAfter(0.f);
    kb::World::spawn<test::JournalEntity>("entity", journal);
    journal.clear();
    frameAfter(0.02f);
    // The entity holds on to the journal, so the world is emptied while the journal still exists.
    kb::World::shutdown();
    const std::vector<std::string> expected = {"scene.update", "overlay.update", "entity.update"};
    // The journal goes on with the drawing, so the first three entries are compared and the rest
    // is left open.
    EXPECT_EQ(std::vector<std::string>(journal.begin(), journal.begin() + 3), expected);
}

TEST_F(SceneManagerTest, InactiveOverlayTakesNoPartButStaysAlive)
{
    installScene();
    installOverlay(false);
    journal.clear();
    devices.queue(test::keyPressed(sf::Keyboard::A));
    frameAfter(0.02f);
    // The journal names a key by its number in SFML, where A is 0 and B is 1.
    EXPECT_EQ(journal, (std::vector<std::string>{"scene.key0", "scene.update", "scene.draw"}));
    EXPECT_NE(SceneManager::overlayScene(), nullptr);
}

TEST_F(SceneManagerTest, EscapeEndsTheLoopAfterThePassWhenAllowed)
{
    installScene();
    journal.clear();
    devices.queue(test::keyPressed(sf::Keyboard::Escape));
    devices.queue(test::keyPressed(sf::Keyboard::B));
    // Escape clears the flag but does not cut the pass short: B, queued after it, must still reach
    // the scene.
    manager.pumpEvents();
    EXPECT_FALSE(SceneManager::running);
    EXPECT_EQ(countOf(journal, "scene.key1"), 1u) << "the rest of the pass is still delivered";
}

TEST_F(SceneManagerTest, EscapeReachesTheScenesWhenItMayNotQuit)
{
    installScene();
    installOverlay(true);
    SceneManager::escapeQuits = false;
    journal.clear();
    devices.queue(test::keyPressed(sf::Keyboard::Escape));
    manager.pumpEvents();
    EXPECT_TRUE(SceneManager::running);
    const std::string escape = "key" + std::to_string(sf::Keyboard::Escape);
    EXPECT_EQ(journal, (std::vector<std::string>{"scene." + escape, "overlay." + escape}));
    // The key goes to the scenes and is also recorded in the input state.
    EXPECT_TRUE(kb::Input::wasKeyPressed(sf::Keyboard::Escape));
}

TEST_F(SceneManagerTest, CloseRequestEndsTheLoopEvenWhenEscapeMayNotQuit)
{
    installScene();
    SceneManager::escapeQuits = false;
    devices.queue(test::closed());
    manager.pumpEvents();
    EXPECT_FALSE(SceneManager::running);
}

TEST_F(SceneManagerTest, EventsWhileUnfocusedAreDiscardedNotQueued)
{
    installScene();
    journal.clear();
    devices.focused = false;
    devices.queue(test::closed());
    devices.queue(test::keyPressed(sf::Keyboard::Escape));
    manager.pumpEvents();
    devices.focused = true;
    // With the focus back, a second pass would deliver anything still queued, and the close
    // request would then end the loop. The events must therefore have been taken out during the
    // first pass.
    manager.pumpEvents();

    EXPECT_TRUE(SceneManager::running);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(kb::Input::keys.empty());
}

TEST_F(SceneManagerTest, SettingTheSameSceneReloadsItWithoutDeleting)
{
    RecordingScene* scene = installScene();
    journal.clear();
    // The pointer is the one already installed, so deleting the old scene here would destroy the
    // new one too. Unloading and loading again without a deletion is the rule.
    SceneManager::setScene(scene);
    EXPECT_EQ(journal, (std::vector<std::string>{"scene.unload", "scene.load"}));
    EXPECT_EQ(SceneManager::currentScene(), scene);
}

TEST_F(SceneManagerTest, ReloadingASceneReleasesItsSceneLocalAssetsFirst)
{
    test::TempFolder folder;
    test::writeImage(folder.file("a.png"), 1, 1, sf::Color::White);
    RecordingScene* scene = installScene();
    kb::AssetManager::loadTexture("level", folder.file("a.png"), true);
    kb::AssetManager::loadTexture("cursor", folder.file("a.png"), false);
    // The hook runs inside the unload, so it shows that the texture is already gone at that point
    // and not just after the reload.
    scene->onUnload = [] { EXPECT_EQ(kb::AssetManager::getTexture("level"), nullptr); };

    SceneManager::setScene(scene);
    EXPECT_EQ(kb::AssetManager::getTexture("level"), nullptr);
    EXPECT_NE(kb::AssetManager::getTexture("cursor"), nullptr);
    // The cursor texture is not tied to the scene and outlives it, so it is released by hand
    // before the next test.
    kb::AssetManager::releaseAll();
}

TEST_F(SceneManagerTest, ReplacingTheOverlayKeepsSceneAssets)
{
    test::TempFolder folder;
    test::writeImage(folder.file("a.png"), 1, 1, sf::Color::White);
    installScene();
    installOverlay(true);
    kb::AssetManager::loadTexture("level", folder.file("a.png"), true);
    // The last argument of loadTexture made the texture local to the scene. Changing the main
    // scene releases such assets; changing the overlay must not.
    installOverlay(true);
    EXPECT_NE(kb::AssetManager::getTexture("level"), nullptr);
    kb::AssetManager::releaseAll();
}

TEST_F(SceneManagerTest, ReplacingASceneUnloadsAndDeletesTheOldOneAndFillsTheNewSize)
{
    installScene("first");
    RecordingScene* second = installScene("second");
    EXPECT_EQ(journal,
              (std::vector<std::string>{"first.load", "first.unload", "first.deleted", "second.load"}));
    EXPECT_EQ(second->windowSize(), sf::Vector2u(320, 180));
    // Half of 320 by 180; the manager fills in both sizes from the window.
    EXPECT_EQ(second->halfSize(), sf::Vector2f(160.f, 90.f));
}

TEST_F(SceneManagerTest, ReplacingTheOverlayLeavesItsActivityAlone)
{
    installScene();
    installOverlay(true);
    journal.clear();
    SceneManager::setOverlayScene(new RecordingScene("menu", journal));
    EXPECT_TRUE(SceneManager::overlayActive);
    EXPECT_EQ(journal, (std::vector<std::string>{"overlay.unload", "overlay.deleted", "menu.load"}));
}

TEST_F(SceneManagerTest, SceneDeltaLeavesOutThePausedInterval)
{
    std::vector<float> deltas;
    RecordingScene* scene = installScene();
    scene->onUpdate = [&] { deltas.push_back(scene->delta()); };
    frameAfter(0.02f);
    kb::PausableClock::pauseAll();
    frameAfter(10.f); // scenes are still stepped while paused, but their clocks stand still
    kb::PausableClock::resumeAll();
    // Drops what the frames before and during the pause recorded, so that the check sees just the
    // frame after it.
    deltas.clear();
    frameAfter(0.02f);
    ASSERT_EQ(deltas.size(), 1u);
    EXPECT_NEAR(deltas[0], 1.f / 60.f, 1e-6f) << "one step of game time";
}

// However late a frame comes, each of its steps is a whole step of game time: what runs on game time
// sees the same times at every frame rate.
TEST_F(SceneManagerTest, EveryStepOfAFrameSeesOneStepOfGameTime)
{
    std::vector<float> deltas;
    RecordingScene* scene = installScene();
    scene->onUpdate = [&] { deltas.push_back(scene->delta()); };
    frameAfter(0.06f);
    frameAfter(0.0001f);
    frameAfter(0.0167f);
    // The 0.06 s hold three steps and leave 0.01 s; 0.0001 s more is not enough; 0.0167 s brings
    // the rest to 0.0268 s, which is one more step. That makes four.
    ASSERT_EQ(deltas.size(), 4u);
    for (float delta : deltas)
        EXPECT_NEAR(delta, 1.f / 60.f, 1e-6f);
}

TEST_F(SceneManagerTest, RunEndsWhenAStepClearsRunningAndClosesTheWindow)
{
    RecordingScene* scene = installScene();
    int steps = 0;
    scene->onUpdate = [&]
    {
        if (++steps == 3)
            SceneManager::running = false;
    };
    // The manual clock only moves when the scene draws, one step's worth per frame.
    struct Ticker : RecordingScene
    {
        using RecordingScene::RecordingScene;
        // 0.017 s is just over one step, so each drawn frame gives the next one a step to run. If
        // time stood still, the third step would never come and run would not return.
        void draw() override { ManualTime::advanceWall(sf::seconds(0.017f)); }
    };
    SceneManager::setOverlayScene(new Ticker("ticker", journal));
    SceneManager::overlayActive = true;

    manager.run();
    EXPECT_EQ(steps, 3);
    // The window is closed when run returns, and the fixture calls destroy once more afterwards,
    // so that call has to cope with a window already gone.
    EXPECT_EQ(kb::Window::m_window, nullptr);
}

TEST_F(SceneManagerTest, RunWithRunningAlreadyClearedOnlyClosesTheWindow)
{
    installScene();
    journal.clear();
    SceneManager::running = false;
    manager.run();
    // With the flag cleared beforehand, the scene is neither updated nor drawn, not even once.
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(kb::Window::m_window, nullptr);
}

TEST(SceneManagerDeathTest, NullSceneIsAProgrammingError)
{
    EXPECT_DEATH(SceneManager::setScene(nullptr), "Scene can't be null");
    EXPECT_DEATH(SceneManager::setOverlayScene(nullptr), "Scene can't be null");
}

// This does not use the fixture and installs no scene. The queued event gives the pass something
// to deliver.
TEST(SceneManagerDeathTest, SteppingWithoutASceneIsAProgrammingError)
{
    test::ManualTime time;
    test::ScriptedDevices devices;
    devices.queue(test::closed());
    SceneManager manager;
    EXPECT_DEATH(manager.pumpEvents(), "Scene must be initialized");
}
