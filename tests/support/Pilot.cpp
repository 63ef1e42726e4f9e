/*
 * Plays the game by rule: each call to fly() finds the nearest enemy, chooses an aim point and a
 * heading, and turns them into keys and buttons on the scripted devices. Call it once per step,
 * because its own step count times the special moves and the idle turning. The set() helpers
 * compare each wish with what the devices hold, so only changes become presses or releases.
 */
#include "support/Pilot.hpp"

#include "Enemies/EnemyEntityBase.hpp"
#include "Player/PlayerEntity.hpp"

#include <kobal/Game/World.hpp>
#include <kobal/System/Math.hpp>

#include <cmath>
#include <limits>

namespace test
{
namespace
{
// Between KeepAway and CloseIn the ship circles; nearer it backs off, farther it closes in.
constexpr float KeepAway = 450.f;
constexpr float CloseIn = 900.f;
constexpr float HomeRadius = 4500.f;
constexpr float LashReach = 450.f;
constexpr float ChargeReach = 700.f;

// An infinite distance means that no enemy was found; it also fails every reach test in
// useMoves().
struct Nearest
{
    sf::Vector2f position;
    float distance = std::numeric_limits<float>::infinity();
};

Nearest nearestEnemy(sf::Vector2f from)
{
    Nearest nearest;
    for (const auto& entity : kb::World::getEntities())
        if (const auto* enemy = dynamic_cast<const EnemyEntityBase*>(entity.get()))
        {
            const float distance = kb::math::length(enemy->worldPosition() - from);
            if (distance < nearest.distance)
                nearest = {enemy->worldPosition(), distance};
        }
    return nearest;
}
} // namespace

void Pilot::fly(const PlayerEntity& player)
{
    ++m_steps;
    const sf::Vector2f position = player.worldPosition();
    const Nearest enemy = nearestEnemy(position);
    const bool seen = std::isfinite(enemy.distance);
    // Without an enemy in sight the ship looks around, turning slowly.
    const float turn = static_cast<float>(m_steps) * 0.01f;
    // At 0.01 radians a step, a full idle turn takes about 628 steps.
    m_aim = seen ? enemy.position : position + 600.f * sf::Vector2f(std::cos(turn), std::sin(turn));

    sf::Vector2f heading;
    // Coming home goes before any enemy, though the aim stays on the enemy. With no case met the
    // heading stays zero and the direction keys are let go.
    if (kb::math::length(position) > HomeRadius)
        heading = -kb::math::normalized(position);
    else if (seen && enemy.distance > 0.f)
    {
        const sf::Vector2f toward = (enemy.position - position) / enemy.distance;
        // A quarter turn of the direction: an enemy straight to the right, (1, 0), gives (0, 1),
        // which holds S.
        const sf::Vector2f around(-toward.y, toward.x);
        heading = enemy.distance < KeepAway ? -toward : enemy.distance > CloseIn ? toward : around;
    }
    thrustAlong(heading);
    set(sf::Mouse::Left, true);
    useMoves(player, seen ? enemy.distance : std::numeric_limits<float>::infinity());
}

// The step count is kept, so a later fly() carries on the same cadence.
void Pilot::letGo()
{
    for (sf::Keyboard::Key key : {sf::Keyboard::W, sf::Keyboard::A, sf::Keyboard::S, sf::Keyboard::D,
                                  sf::Keyboard::E, sf::Keyboard::Space, sf::Keyboard::LShift})
        set(key, false);
    set(sf::Mouse::Left, false);
    set(sf::Mouse::Right, false);
}

// The threshold is close to the sine of 22.5 degrees, which splits the circle into eight nearly
// equal sectors: (0.9, 0.44) holds D and S, (0.95, 0.31) only D.
void Pilot::thrustAlong(sf::Vector2f direction)
{
    // Diagonals hold two keys; a small part of the heading holds none.
    constexpr float Threshold = 0.38f;
    set(sf::Keyboard::D, direction.x > Threshold);
    set(sf::Keyboard::A, direction.x < -Threshold);
    set(sf::Keyboard::S, direction.y > Threshold);
    set(sf::Keyboard::W, direction.y < -Threshold);
}

void Pilot::useMoves(const PlayerEntity& player, float enemyDistance)
{
    // Moves repeat on a cadence of whole steps, a press lasting one step.
    set(sf::Keyboard::E, m_steps % 90 == 0 && enemyDistance < LashReach);
    set(sf::Mouse::Right,
        m_steps % 120 == 60 && player.m_stance == Stance::Green && enemyDistance < ChargeReach);
    // Every 30 s the stance key is held for 2 s, long enough for a change; every 12 s a 1 s fade.
    const long long halfMinute = m_steps % 1800;
    set(sf::Keyboard::Space, halfMinute >= 1500 && halfMinute < 1620);
    // Fades stay out of the last 300 steps of each half minute, where the stance key is held: the
    // one due at step 3480 falls at 1680 and is skipped.
    const long long fadeCycle = m_steps % 720;
    set(sf::Keyboard::LShift, fadeCycle >= 600 && fadeCycle < 660 && halfMinute < 1500);
}

void Pilot::set(sf::Keyboard::Key key, bool down)
{
    // The devices' own record decides, so a key the test pressed itself counts as held and can be
    // released here.
    const bool held = m_devices.keysDown.count(key) > 0;
    if (down && !held)
        m_devices.pressKey(key);
    else if (!down && held)
        m_devices.releaseKey(key);
}

void Pilot::set(sf::Mouse::Button button, bool down)
{
    const bool held = m_devices.buttonsDown.count(button) > 0;
    if (down && !held)
        m_devices.pressButton(button);
    else if (!down && held)
        m_devices.releaseButton(button);
}
} // namespace test
