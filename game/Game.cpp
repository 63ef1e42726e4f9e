/*
 * Fills in the window settings from the player's settings, starts decoding the scene catalogue's
 * pictures ahead of use, and hands the scene manager a new GameScene. The bindings are loaded
 * first, before the settings are read.
 */
#include "Game.hpp"

#include "Bindings.hpp"
#include "GameScene.hpp"
#include "ScreenMode.hpp"

#include <kobal/Game/PrefabLoader.hpp>
#include <kobal/System/SceneManager.hpp>
#include <kobal/System/Settings.hpp>

void Game::configure()
{
    Bindings::load();
    const unsigned screenMode = kb::Settings::screenMode();
    m_settings.style = screenmode::windowStyle(screenMode);
    m_settings.videoMode = kb::Settings::videoMode(screenmode::known(screenMode));
    m_settings.viewWidth = 1920;
    m_settings.title = "Orvane";
    m_settings.iconFile = "data/icons/orvane_64.png";
    m_settings.antialiasingLevel = 2;
}

void Game::prepare()
{
    kb::PrefabLoader::decodeAhead(GameScene::Catalogue);
}

void Game::createFirstScene()
{
    kb::SceneManager::setScene(new GameScene());
}
