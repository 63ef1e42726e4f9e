#pragma once

#include "Actors/DamageReport.hpp"

#include <functional>

namespace kb
{
class Entity;
class Physics;
} // namespace kb
class ActorEntityBase;

/// The actor `entity` is when it is an enemy (ActorEntityBase::isEnemy()), otherwise null.
ActorEntityBase* asEnemy(kb::Entity* entity);

/// Deals one blow to each enemy within `radius` pixels of `body` (none when `body` is null), in the order
/// the physics world lists them: the one loop of the player's charge, lash, fade pulse, death blast and
/// Red splash. `aim` sees each enemy first and fills in its blank report (source, damage, angle);
/// returning false spares that enemy. `landed`, when given, hears after each blow whether it killed.
void damageEnemiesWithin(const kb::Physics* body, float radius,
                         const std::function<bool(const ActorEntityBase& enemy, DamageReport& report)>& aim,
                         const std::function<void(bool killed)>& landed = {});
