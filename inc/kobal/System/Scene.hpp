#pragma once

#include <kobal/System/PausableClock.hpp>

#include <SFML/System/Time.hpp>
#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Event.hpp>

namespace kb
{
/// Base of every scene. The scene manager refreshes the time and window-size fields before each step.
class Scene
{
public:
    Scene();
    virtual ~Scene() = default;

    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// Called once the scene is current and its size fields are filled.
    virtual void load() = 0;
    /// Called before the scene is replaced (or loaded again).
    virtual void unload() = 0;
    virtual void handleEvent(const sf::Event& event) = 0;
    /// One simulation step.
    virtual void update() = 0;
    /// Drawing on top of the World's passes.
    virtual void draw() = 0;

    /// Measures the time since the previous refresh and reads the window size.
    void refresh(sf::Vector2u windowSize);
    void setWindowSize(sf::Vector2u windowSize);

protected:
    /// Game time since construction, without pauses.
    float m_elapsed = 0.f;
    /// Game time since the previous step; several steps in one frame see almost zero after the first.
    float m_delta = 0.f;
    sf::Time m_elapsedTime;
    sf::Time m_deltaTime;
    PausableClock m_elapsedClock;
    PausableClock m_deltaClock;
    sf::Vector2u m_windowSize;
    sf::Vector2f m_windowSizeF;
    sf::Vector2f m_halfSize;
};
} // namespace kb
