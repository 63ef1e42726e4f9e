#pragma once

#include <kobal/StartupSettings.hpp>
#include <kobal/System/TimeSource.hpp>

#include <SFML/Audio/Music.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Vector2.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace sf
{
class Image;
class RenderTarget;
class RenderWindow;
} // namespace sf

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

    /// GPU checks, the window with the loading screen, the post-processing pass, the cursor and the music.
    /// False means the program cannot run.
    bool init(const StartupSettings& settings);
    /// Runs frames until `running` is cleared, then closes and destroys the window.
    void run();
    /// Steps as fast as it can, drawing nothing, while `going` holds and `running` is set, then closes and
    /// destroys the window: for a game that nobody watches.
    void runUnseen(const std::function<bool()>& going);
    /// One pass of the loop: events, as many fixed steps as the elapsed time allows, one rendered frame.
    void frame();
    void pumpEvents();
    /// Composes and shows one frame.
    void render();
    /// Composes one frame into the back buffer: the world through the post-processing pass (while
    /// Settings::screenEffects() holds), the interface, the scenes, the cursor.
    void composeFrame();
    void stopMusic() { m_music.stop(); }
    const sf::Music& music() const { return m_music; }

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

    // The scene manager's flags. Each lives for the process; kb::shutdownServices() (Services.hpp) sets
    // them back to these defaults at exit and between tests.
    /// The loop goes on while it is true. Cleared by the loop when the window closes or Escape quits, and
    /// by the menus' Quit.
    static bool running;
    /// Escape ends the loop (the loading screen); the game scene clears it once it is built, and from then
    /// on Escape reaches the scenes.
    static bool escapeQuits;
    /// The game is paused: the World does not step and pausable clocks stand still. Written only by the
    /// game scene's flow (pause, resume, start and end of a game).
    static bool paused;
    /// The overlay scene (the menus) takes part in steps and frames. Written only by the game scene's flow.
    static bool overlayActive;
    /// Seconds of game time in one step, 1/60; never written.
    static float timeStep;
    /// How many times faster than the wall clock the steps come: 0 stops them, 4 makes four steps of each.
    /// Written by the game scene while a replay is watched, 1 otherwise.
    static float speed;
    /// Whether the mouse's cursor is drawn (while the mouse points). Written by the game scene, which hides
    /// it while a replay is watched, where the mouse points at nothing.
    static bool cursorShown;

    /// Receives a copy of a composed frame: the world through the post-processing pass, the interface and
    /// the scenes, as large as the window, without the cursor and the last layer.
    using FrameTaker = std::function<void(const sf::Image& frame)>;
    /// The next frame composed is copied and handed to `taker`, on the thread that draws, before the last
    /// layer is drawn over it. Each request gets its own call. A frame whose window a scene re-created while
    /// drawing is left incomplete: the frame after it is taken instead.
    static void captureNextFrame(FrameTaker taker);
    /// Drawn over every composed frame after its capture, before the cursor, in window pixels: what the
    /// window shows and no capture holds. Written by the game scene as it loads and unloads; empty draws
    /// nothing. kb::shutdownServices() empties it and drops the requests not yet met.
    static std::function<void(sf::RenderTarget& target)> lastLayer;
    /// Forgets the captures asked for and not yet made.
    static void dropCaptureRequests() { m_captureTakers.clear(); }

    /// One fixed simulation step: sounds, the scene, the overlay when it takes part, the World. The loop
    /// runs as many as the frame time holds; tests drive them one by one.
    void step();

private:
    void showLoadingScreen();
    void preparePostProcessing();
    void prepareCursor();
    void startMusic();
    /// Adapts the post-processing pass and the cursor when the window has a new size.
    void followWindowSize();
    static bool overlayTakesPart() { return m_overlayScene && overlayActive; }
    /// Hands the frame in `window` to the captures asked for.
    void captureFrame(sf::RenderWindow& window);

    sf::Music m_music;
    /// Only started music is adjusted: without a sound device every call would fail.
    bool m_musicStarted = false;
    sf::Sprite m_cursor;
    sf::Shader m_postShader;
    bool m_postShaderReady = false;
    sf::Texture m_screenCopy;
    /// Owned by the asset manager.
    const sf::Texture* m_gridTexture = nullptr;
    sf::Vector2u m_lastWindowSize;
    StartupSettings m_settings;
    WallClock m_frameClock;
    float m_accumulator = 0.f;

    static std::unique_ptr<Scene> m_currentScene;
    static std::unique_ptr<Scene> m_overlayScene;
    static std::vector<FrameTaker> m_captureTakers;
};
} // namespace kb
