/*
 * Flies a shell that speeds up, homes briefly and bursts on contact or old age. steer() adjusts
 * speed and angle from the shell's age; onHit() shows the impact and then settles the damage from
 * the firing boss's fury.
 */
#include "Enemies/EnemyBossRedBullet.hpp"

#include "Bullets/BulletEffects.hpp"
#include "Bullets/Homing.hpp"
#include "Enemies/EnemyBossRed.hpp"

#include <kobal/Game/Components/Physics.hpp>
#include <kobal/Game/Components/Transform.hpp>
#include <kobal/System/Camera.hpp>
#include <kobal/System/Math.hpp>

#include <algorithm>

EnemyBossRedBullet::EnemyBossRedBullet() : BulletEntityBase("data/bullets/boss_red_bullet.kbl")
{
    m_damage = BaseDamage;
}

sf::Vector2f EnemyBossRedBullet::position() const
{
    return m_parts.transform ? m_parts.transform->getWorldPosition() : sf::Vector2f();
}

void EnemyBossRedBullet::steer()
{
    const float age = m_ageClock.getElapsedTime().asSeconds();
    if (age > LifeSeconds)
    {
        bullets::impactBurst(*this, position(), 1.75f, 2.45f, 1.6f);
        destroy();
        return;
    }
    // No gain in the first 0.1 s, then more with age: 6.93 a step at one second. The limit is
    // tested before adding, so the last gain may pass TopSpeed.
    if (m_speed < TopSpeed)
        m_speed += 7.f * std::max(age * age - 0.01f, 0.f);
    if (age <= HomingSeconds)
        m_angle += bullets::turnTowardPlayer(position(), m_angle) / 25.f;
    // The shell points along its flight.
    if (m_parts.physics)
        m_parts.physics->setRotation(kb::math::toDegrees(m_angle));
}

bool EnemyBossRedBullet::onHit(kb::Entity*)
{
    const sf::Vector2f at = position();
    bullets::impactBurst(*this, at, 1.75f, 2.45f, 1.6f);
    bullets::fragmentSpray(*this, at, {0.1f, 0.15f, 35, 340.f, 800.f, m_angle, 30.f, 30.f});
    kb::Camera::addShake(0.5f);
    // From now on, including the other side of this very contact: the boss's fury makes it hit harder.
    if (const auto* boss = dynamic_cast<const EnemyBossRed*>(m_owner.get()))
        m_damage = ((boss->m_fury - 1.f) * 0.6f + 1.f) * BaseDamage;
    return true;
}
