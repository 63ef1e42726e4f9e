/*
 * Loads an actor's prefab, caches its components and launches bullets from its position.
 */
#include "Actors/ActorEntityBase.hpp"

#include "Bullets/BulletEntityBase.hpp"
#include "Shared/GameGlobals.hpp"

#include <kobal/Game/Components/Transform.hpp>
#include <kobal/Game/PrefabLoader.hpp>
#include <kobal/System/Assert.hpp>

ActorEntityBase::ActorEntityBase(const std::string& prefab, unsigned needs) : m_globals(GameGlobals::get())
{
    kb::PrefabLoader::load(prefab, this);
    // Runs after the prefab is loaded into this entity, since the components it looks up come from
    // that prefab.
    m_parts = kb::findComponents(*this, prefab, needs);
}

ActorEntityBase::~ActorEntityBase() = default;

void ActorEntityBase::fireBullet(BulletEntityBase* bullet, float angle, float distance, float speed)
{
    KB_ASSERT(bullet, "bullet");
    if (!bullet)
        return;
    bullet->m_owner = this;
    const sf::Vector2f position = worldPosition();
    bullet->launch(angle, distance, speed, position.x, position.y);
}

bool ActorEntityBase::takeBlow(const DamageReport&)
{
    return false;
}

sf::Vector2f ActorEntityBase::worldPosition() const
{
    // Without a transform this gives (0, 0), so fireBullet then launches from the origin.
    return m_parts.transform ? m_parts.transform->getWorldPosition() : sf::Vector2f();
}
