/*
 * Passes each entity the physics query finds through an enemy filter, the caller's aim and
 * takeBlow, then tells landed the result.
 */
#include "Actors/AreaDamage.hpp"

#include "Actors/ActorEntityBase.hpp"

#include <kobal/Game/Components/Physics.hpp>

ActorEntityBase* asEnemy(kb::Entity* entity)
{
    auto* actor = dynamic_cast<ActorEntityBase*>(entity);
    return actor && actor->isEnemy() ? actor : nullptr;
}

void damageEnemiesWithin(const kb::Physics* body, float radius,
                         const std::function<bool(const ActorEntityBase& enemy, DamageReport& report)>& aim,
                         const std::function<void(bool killed)>& landed)
{
    if (!body)
        return;
    for (kb::Entity* entity : body->queryArea(radius))
    {
        ActorEntityBase* enemy = asEnemy(entity);
        if (!enemy)
            continue;
        // Built anew for each enemy, so nothing aim wrote for the last one carries over.
        DamageReport report;
        if (!aim(*enemy, report))
            continue;
        const bool killed = enemy->takeBlow(report);
        // Calling an empty std::function would throw, so the default landed is skipped.
        if (landed)
            landed(killed);
    }
}
