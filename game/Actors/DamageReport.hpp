#pragma once

#include <kobal/Game/EntityRef.hpp>

class BulletEntityBase;

/// One hit: who dealt it, with which bullet, how hard and from where.
struct DamageReport
{
    DamageReport() = default;
    /// The hit of `bullet` (which must not be null): its damage, and its direction of travel as the angle.
    /// The caller fills in the source.
    explicit DamageReport(BulletEntityBase* bullet);

    /// The attacker (a bullet's owner, or the player for melee attacks); may read null.
    kb::EntityRef<kb::Entity> source;
    /// The bullet that hit, or null for damage without a bullet. Not owned.
    BulletEntityBase* bullet = nullptr;
    /// Hit points, before the victim's own damage factor.
    float damage = 0.f;
    /// Direction of the hit, in radians: from attacker to victim, or the bullet's direction of travel.
    float angle = 0.f;
};
