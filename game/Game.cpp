#include "Game.hpp"

#include "GameScene.hpp"

#include <kobal/System/SceneManager.hpp>
#include <kobal/System/Settings.hpp>

#include <SFML/Window/WindowStyle.hpp>

namespace
{
std::uint32_t styleOf(unsigned screenMode)
{
    switch (screenMode)
    {
    case 1:
        return sf::Style::Fullscreen;
    case 2:
        return sf::Style::None; // "Full windowed": a borderless window the size of the desktop
    default:
        return sf::Style::Close;
    }
}
} // namespace

void Game::configure()
{
    const unsigned screenMode = kb::Settings::screenMode();
    m_settings.style = styleOf(screenMode);
    // An unknown mode opens like a plain window, at the windowed resolution rather than at 0 x 0.
    m_settings.videoMode = kb::Settings::videoMode(screenMode <= 2 ? screenMode : 0);
    m_settings.viewWidth = 1920;
    m_settings.title = "Orvane";
    m_settings.antialiasingLevel = 2;
}

void Game::createFirstScene()
{
    kb::SceneManager::setScene(new GameScene());
}
