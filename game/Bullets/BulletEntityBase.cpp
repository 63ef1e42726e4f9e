#include "Bullets/BulletEntityBase.hpp"

#include <kobal/Game/Components/Physics.hpp>
#include <kobal/Game/PrefabLoader.hpp>
#include <kobal/System/Math.hpp>

BulletEntityBase::BulletEntityBase(const std::string& prefab)
{
    kb::PrefabLoader::load(prefab, this);
    m_parts = kb::findComponents(*this, prefab, kb::NeedsTransform | kb::NeedsRenderer | kb::NeedsPhysics);
}

void BulletEntityBase::launch(float angle, float distance, float speed, float x, float y)
{
    m_speed = speed;
    m_angle = angle;
    if (!m_parts.physics)
        return;
    const sf::Vector2f direction = kb::math::direction(angle);
    m_parts.physics->setPosition(x + direction.x * distance, y + direction.y * distance);
    m_parts.physics->setVelocity(direction.x * speed, direction.y * speed);
}
