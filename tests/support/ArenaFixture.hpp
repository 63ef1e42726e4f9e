#pragma once

#include "support/Arena.hpp"
#include "support/LiveEntities.hpp"
#include "support/ManualTime.hpp"
#include "support/Reports.hpp"
#include "support/ScriptedDevices.hpp"

#include <kobal/Game/World.hpp>

#include <SFML/System/Time.hpp>
#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <gtest/gtest.h>

#include <cstddef>

class PlayerEntity;

namespace test
{
/// The play field without the level, for tables of gameplay cases: the World and its physics, the shared
/// game record with the player (already flying) and the shared effects, the pictures and sounds of the
/// ships, bullets and effects — no station, backdrop, asteroids or menus, and no window. Steps run on the
/// manual clock with scripted input, as in the game, at 1/60 s each, with a fixed random seed.
class ArenaFixture : public ::testing::Test
{
protected:
    static constexpr float StepSeconds = 1.f / 60.f;

    ArenaFixture();
    ~ArenaFixture() override;

    /// One step: the scripted events reach the input, the World steps, presses nobody read are forgotten.
    void step();
    /// One step that lasts `length` instead of 1/60 s, as after a slow frame of the game.
    void step(sf::Time length);
    void steps(int count);
    /// Steps until `seconds` of game time have passed (rounded to whole steps).
    void run(float seconds);

    /// A key pressed in one step and released in the next. Longer presses: `devices.pressKey` and the like.
    void tapKey(sf::Keyboard::Key key);
    /// A mouse button pressed in one step and released in the next.
    void clickButton(sf::Mouse::Button button);
    /// Points the mouse at a place in the play field from the next step on. The arena has no window, so
    /// the mouse sits at the centre of the view: aiming moves the view there before every step.
    void aimAt(float x, float y);
    /// Steps until the ship has materialised and answers the controls.
    void untilPlaying();

    PlayerEntity& player() const { return *m_player; }

    /// Spawns an entity of kind T and puts it (its body and its transform) at (x, y) pixels; it joins the
    /// World at the next step.
    template <typename T, typename... Args>
    T* spawnAt(float x, float y, Args&&... args);

    /// Live entities of kind T.
    template <typename T>
    std::size_t countOf() const
    {
        return liveCount<T>();
    }

    ManualTime time;
    ScriptedDevices devices;
    Reports reports;

private:
    PlayerEntity* m_player = nullptr;
    long long m_steps = 0;
    bool m_aiming = false;
    sf::Vector2f m_aim;
};

template <typename T, typename... Args>
T* ArenaFixture::spawnAt(float x, float y, Args&&... args)
{
    T* entity = kb::World::spawn<T>(std::forward<Args>(args)...);
    placeAt(*entity, x, y);
    return entity;
}
} // namespace test
