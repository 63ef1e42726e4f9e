/*
 * Supplies the flight values, steering and impact of the boss's homing shell; the impact also ties
 * the shell's damage to its owner's current fury.
 */
#include "Enemies/EnemyBossRedBullet.hpp"

#include "Bullets/BulletEffects.hpp"
#include "Enemies/EnemyBossRed.hpp"

#include <kobal/Game/Components/Physics.hpp>
#include <kobal/System/Camera.hpp>
#include <kobal/System/Math.hpp>

namespace
{
ShellFlight flight()
{
    ShellFlight flight;
    flight.lifeSeconds = EnemyBossRedBullet::LifeSeconds;
    flight.homingSeconds = EnemyBossRedBullet::HomingSeconds;
    flight.homingDivisor = 25.f;
    flight.topSpeed = EnemyBossRedBullet::TopSpeed;
    flight.acceleration = 7.f;
    flight.burstLow = 1.75f;
    flight.burstHigh = 2.45f;
    flight.burstExtra = 1.6f;
    return flight;
}
} // namespace

EnemyBossRedBullet::EnemyBossRedBullet() : HomingShell("data/bullets/boss_red_bullet.kbl", flight())
{
    m_damage = BaseDamage;
}

// fly() stands first in the condition so that the flight step runs even without a body.
void EnemyBossRedBullet::steer()
{
    // The shell points along its flight.
    if (fly() && m_parts.physics)
        m_parts.physics->setRotation(kb::math::toDegrees(m_angle));
}

// Fury is read at the strike, not at launch: fury 3 gives (2 * 0.6 + 1) * 330 = 726, fury 5 gives
// 1122. Starting from BaseDamage keeps repeated hits from compounding; without a living boss the
// damage stays as it was.
bool EnemyBossRedBullet::onHit(kb::Entity*)
{
    const sf::Vector2f at = position();
    burst(at);
    bullets::fragmentSpray(*this, at, {0.1f, 0.15f, 35, 340.f, 800.f, m_angle, 30.f, 30.f});
    kb::Camera::addShake(0.5f);
    // From now on, including the other side of this very contact: the boss's fury makes it hit harder.
    if (const auto* boss = dynamic_cast<const EnemyBossRed*>(m_owner.get()))
        m_damage = ((boss->m_fury - 1.f) * 0.6f + 1.f) * BaseDamage;
    return true;
}
