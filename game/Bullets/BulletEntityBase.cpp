/*
 * Runs a bullet's flight and contacts, leaving the differences between kinds to steer() and
 * onHit(). The constructor connects the physics callbacks to the contact filter and the hit
 * reaction. launch() stores speed and angle, and each update() lets steer() change them before it
 * rebuilds the body's velocity from them.
 */
#include "Bullets/BulletEntityBase.hpp"

#include <kobal/Game/Components/Physics.hpp>
#include <kobal/Game/PhysicsContact.hpp>
#include <kobal/Game/PrefabLoader.hpp>
#include <kobal/System/Math.hpp>

BulletEntityBase::BulletEntityBase(const std::string& prefab)
{
    kb::PrefabLoader::load(prefab, this);
    m_parts = kb::findComponents(*this, prefab, kb::NeedsTransform | kb::NeedsRenderer | kb::NeedsPhysics);
    m_collisionCategory = Category;
    m_collisionMask = Mask;
    // Both lambdas capture this, so they hold only while the bullet stays at the same address.
    m_onContactBegin = [this](kb::PhysicsContact& contact) { onContactBegin(contact); };
    m_onShouldCollide = [this](kb::PhysicsContact& contact) { return shouldCollide(contact); };
}

void BulletEntityBase::launch(float angle, float distance, float speed, float x, float y)
{
    // Stored as well as given to the body: update() would otherwise replace the launch velocity
    // with one made from the old values.
    m_speed = speed;
    m_angle = angle;
    if (!m_parts.physics)
        return;
    const sf::Vector2f direction = kb::math::direction(angle);
    m_parts.physics->setPosition(x + direction.x * distance, y + direction.y * distance);
    m_parts.physics->setVelocity(direction.x * speed, direction.y * speed);
}

void BulletEntityBase::update()
{
    steer();
    if (!m_parts.physics)
        return;
    const sf::Vector2f velocity = kb::math::direction(m_angle) * m_speed;
    m_parts.physics->setVelocity(velocity.x, velocity.y);
}

void BulletEntityBase::onContactBegin(kb::PhysicsContact& contact)
{
    if (onHit(contact.other))
        destroy();
}

bool BulletEntityBase::shouldCollide(const kb::PhysicsContact& contact) const
{
    // Once the shooter is gone m_owner reads null, which matches no entity.
    if (contact.other == m_owner.get())
        return false;
    return dynamic_cast<const BulletEntityBase*>(contact.other) == nullptr;
}
