/*
 * Sets up the turret's shot and leaves its flight to HomingShell; a hit adds a spray of fragments
 * to the shared burst.
 */
#include "Bullets/EnemyRotaryBullet.hpp"

#include "Bullets/BulletEffects.hpp"

#include <kobal/System/Math.hpp>

namespace
{
ShellFlight flight()
{
    ShellFlight flight;
    flight.lifeSeconds = EnemyRotaryBullet::LifeSeconds;
    flight.homingSeconds = EnemyRotaryBullet::HomingSeconds;
    // A shell 90 degrees off its target turns by 6 degrees in one update, then by a fifteenth of
    // what remains.
    flight.homingDivisor = 15.f;
    flight.topSpeed = EnemyRotaryBullet::TopSpeed;
    flight.acceleration = 15.f;
    flight.burstLow = 0.35f;
    flight.burstHigh = 0.45f;
    flight.burstExtra = 0.6f;
    return flight;
}
} // namespace

EnemyRotaryBullet::EnemyRotaryBullet() : HomingShell("data/bullets/enemy_rotary.kbl", flight())
{
    m_damage = 85.f;
}

void EnemyRotaryBullet::steer()
{
    // Nothing follows fly(), so its false at the end of life needs no check.
    fly();
}

bool EnemyRotaryBullet::onHit(kb::Entity*)
{
    const sf::Vector2f at = position();
    burst(at);
    bullets::fragmentSpray(*this, at, {0.05f, 0.12f, 15, 0.f, 150.f, m_angle - kb::math::Pi, 2.f, 46.f});
    return true;
}
