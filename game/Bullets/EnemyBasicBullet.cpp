/*
 * Gives the basic and heavy shots one shared behaviour, differing only in prefab and damage. Age
 * drives both the acceleration and the expiry, and a hit throws a burst and fragments before the
 * base class destroys the bullet.
 */
#include "Bullets/EnemyBasicBullet.hpp"

#include "Bullets/BulletEffects.hpp"

#include <kobal/Game/Components/Transform.hpp>
#include <kobal/System/Math.hpp>

#include <algorithm>

EnemyBasicBullet::EnemyBasicBullet() : EnemyBasicBullet("data/bullets/enemy_basic.kbl", 40.f) {}

EnemyBasicBullet::EnemyBasicBullet(const std::string& prefab, float damage) : BulletEntityBase(prefab)
{
    m_damage = damage;
}

EnemyHeavyBullet::EnemyHeavyBullet() : EnemyBasicBullet("data/bullets/enemy_heavy.kbl", 65.f) {}

void EnemyBasicBullet::steer()
{
    // Speed stays constant for the first 0.1 s; at 1 s one update adds 25 * 0.99 = 24.75.
    const float age = m_ageClock.getElapsedTime().asSeconds();
    if (age > LifeSeconds)
        destroy();
    // No top speed: it keeps accelerating until it expires.
    m_speed += 25.f * std::max(age * age - 0.01f, 0.f);
}

bool EnemyBasicBullet::onHit(kb::Entity*)
{
    const sf::Vector2f at = m_parts.transform ? m_parts.transform->getWorldPosition() : sf::Vector2f();
    bullets::impactBurst(*this, at, 0.2f, 0.35f, 0.6f);
    // Subtracting pi sends the fragments back the way the bullet came.
    bullets::fragmentSpray(*this, at, {0.02f, 0.1f, 10, 0.f, 120.f, m_angle - kb::math::Pi, 2.f, 60.f});
    return true;
}
