/*
 * Flies a shot that bends toward the player early on, then keeps its last angle. It ends either by
 * age, inside steer(), or by contact, through onHit(); both show the same burst, but only a
 * contact sprays fragments.
 */
#include "Bullets/EnemyRotaryBullet.hpp"

#include "Bullets/BulletEffects.hpp"
#include "Bullets/Homing.hpp"

#include <kobal/Game/Components/Transform.hpp>
#include <kobal/System/Math.hpp>

#include <algorithm>

EnemyRotaryBullet::EnemyRotaryBullet() : BulletEntityBase("data/bullets/enemy_rotary.kbl")
{
    m_damage = 85.f;
}

sf::Vector2f EnemyRotaryBullet::position() const
{
    return m_parts.transform ? m_parts.transform->getWorldPosition() : sf::Vector2f();
}

void EnemyRotaryBullet::steer()
{
    const float age = m_ageClock.getElapsedTime().asSeconds();
    if (age > LifeSeconds)
    {
        bullets::impactBurst(*this, position(), 0.35f, 0.45f, 0.6f);
        destroy();
        return;
    }
    // Tested before adding, so the last step may end above TopSpeed: at 1 s, 84 becomes 98.85.
    if (m_speed < TopSpeed)
        m_speed += 15.f * std::max(age * age - 0.01f, 0.f);
    // Each update takes a fifteenth of the remaining turn, so 0.3 radians off turns it by 0.02.
    if (age <= HomingSeconds)
        m_angle += bullets::turnTowardPlayer(position(), m_angle) / 15.f;
}

bool EnemyRotaryBullet::onHit(kb::Entity*)
{
    const sf::Vector2f at = position();
    bullets::impactBurst(*this, at, 0.35f, 0.45f, 0.6f);
    bullets::fragmentSpray(*this, at, {0.05f, 0.12f, 15, 0.f, 150.f, m_angle - kb::math::Pi, 2.f, 46.f});
    return true;
}
