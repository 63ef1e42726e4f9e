#include <kobal/GameStartup.hpp>

#include <kobal/Services.hpp>
#include <kobal/System/SceneManager.hpp>
#include <kobal/System/Settings.hpp>

namespace kb
{
GameStartup::GameStartup() = default;

GameStartup::~GameStartup() = default;

void GameStartup::run()
{
    m_sceneManager = std::make_unique<SceneManager>();
    Settings::load();
    configure();
    prepare();
    if (m_sceneManager->init(m_settings))
    {
        createFirstScene();
        runScenes();
        m_sceneManager->stopMusic();
    }
    // Saved before the teardown empties the document; nothing the teardown does changes a setting.
    Settings::save();
    shutdownServices();
}
void GameStartup::runScenes()
{
    m_sceneManager->run();
}
} // namespace kb
