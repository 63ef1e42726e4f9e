#include "GameScene.hpp"

#include <kobal/System/Window.hpp>

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include <cmath>

void GameScene::load() {}

void GameScene::unload() {}

void GameScene::handleEvent(const sf::Event&) {}

void GameScene::update() {}

void GameScene::draw()
{
    sf::RenderWindow& window = *kb::Window::m_window;
    const float radius = m_windowSizeF.y * 0.3f;
    const float pulse = 0.5f + 0.5f * std::sin(m_elapsed * 1.5f);

    sf::CircleShape ring(radius, 96);
    ring.setOrigin(radius, radius);
    ring.setPosition(m_halfSize);
    ring.setFillColor(sf::Color::Transparent);
    ring.setOutlineThickness(3.f);
    ring.setOutlineColor(sf::Color(60, 200, 255, static_cast<sf::Uint8>(90 + 120 * pulse)));
    window.draw(ring);
}
