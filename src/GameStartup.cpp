#include <kobal/GameStartup.hpp>

#include <kobal/Game/World.hpp>
#include <kobal/System/Assets/AssetManager.hpp>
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
    if (m_sceneManager->init(m_settings))
    {
        createFirstScene();
        m_sceneManager->run();
        m_sceneManager->stopMusic();
        World::shutdown();
        AssetManager::releaseAll();
    }
    Settings::save();
    Settings::root = Json::Value();
}
} // namespace kb
