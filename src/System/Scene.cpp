/*
 * Keeps a scene's timing and window size current: every refresh restarts the delta clock, so delta
 * is real time since the previous refresh, while elapsed time counts on from construction.
 */
#include <kobal/System/Scene.hpp>

namespace kb
{
Scene::Scene()
{
    m_elapsedClock.restart();
    m_deltaClock.restart();
}

void Scene::refresh(sf::Vector2u windowSize)
{
    m_deltaTime = m_deltaClock.restart();
    m_delta = m_deltaTime.asSeconds();
    m_elapsedTime = m_elapsedClock.getElapsedTime();
    m_elapsed = m_elapsedTime.asSeconds();
    setWindowSize(windowSize);
}

void Scene::setWindowSize(sf::Vector2u windowSize)
{
    m_windowSize = windowSize;
    m_windowSizeF = sf::Vector2f(static_cast<float>(windowSize.x), static_cast<float>(windowSize.y));
    m_halfSize = m_windowSizeF * 0.5f;
}
} // namespace kb
