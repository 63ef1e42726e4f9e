#pragma once

#include <kobal/StartupSettings.hpp>
#include <kobal/System/TimeSource.hpp>

#include <SFML/System/Vector2.hpp>

#include <memory>

namespace kb
{
class Scene;

/// Owns the current scene and the overlay scene and runs the fixed-step main loop.
class SceneManager
{
public:
    SceneManager();
    ~SceneManager();

    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    /// GPU checks, then the window. False means the program cannot run.
    bool init(const StartupSettings& settings);
    /// Runs frames until `running` is cleared, then closes and destroys the window.
    void run();
    /// One pass of the loop: events, as many fixed steps as the elapsed time allows, one rendered frame.
    void frame();
    void pumpEvents();
    void render();

    /// Time fed to the simulation but not yet stepped, always below one step after a frame.
    float accumulator() const { return m_accumulator; }

    /// Takes ownership; the previous scene is unloaded and deleted (unless it is the same scene, which is
    /// unloaded and loaded again).
    static void setScene(Scene* scene);
    /// The same for the overlay; does not change overlayActive.
    static void setOverlayScene(Scene* scene);
    static Scene* currentScene() { return m_currentScene.get(); }
    static Scene* overlayScene() { return m_overlayScene.get(); }
    /// Deletes both scenes, overlay first (process exit, tests).
    static void destroyScenes();

    static bool running;
    static bool escapeQuits;
    static bool paused;
    static bool overlayActive;
    static float timeStep;

private:
    void step();
    static bool overlayTakesPart() { return m_overlayScene && overlayActive; }

    StartupSettings m_settings;
    WallClock m_frameClock;
    float m_accumulator = 0.f;

    static std::unique_ptr<Scene> m_currentScene;
    static std::unique_ptr<Scene> m_overlayScene;
};
} // namespace kb
