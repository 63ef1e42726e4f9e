#pragma once

#include <kobal/StartupSettings.hpp>

#include <memory>

namespace kb
{
class SceneManager;

/// Base of the application: run() is the whole life of the program; a game fills in the two hooks.
class GameStartup
{
public:
    GameStartup();
    virtual ~GameStartup();

    GameStartup(const GameStartup&) = delete;
    GameStartup& operator=(const GameStartup&) = delete;

    /// Loads the settings, opens the window, runs the first scene until the loop ends, tears the engine
    /// down and saves the settings (also when start-up failed).
    void run();

protected:
    /// Fills in m_settings; the settings file is already loaded.
    virtual void configure() = 0;
    /// Work that may start before the window opens and run while it does; nothing by default.
    virtual void prepare() {}
    /// Creates the first scene and hands it to SceneManager::setScene.
    virtual void createFirstScene() = 0;
    /// Runs the scenes until the program ends; the scene manager's loop by default.
    virtual void runScenes();

    StartupSettings m_settings;
    std::unique_ptr<SceneManager> m_sceneManager;
};
} // namespace kb
