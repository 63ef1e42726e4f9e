#pragma once

#include "Enemies/EnemyEntityBase.hpp"

#include <kobal/Game/Components/Physics.hpp>

namespace test
{
/// An enemy that does not die by accident: it starts with a large health, so that a test reads the damage
/// it took from what is left, and has no speed limit. Its kills are counted.
class TargetEnemy : public EnemyEntityBase
{
public:
    /// Large enough for hundreds of hits, small enough that a float keeps hundredths of a hit point.
    static constexpr float Health = 100000.f;

    TargetEnemy() : EnemyEntityBase("data/actors/enemy_basic.kbl")
    {
        m_health = m_maxHealth = Health;
        // Pushes show at their full size: the fighter's speed limit would clip them.
        if (m_parts.physics)
            m_parts.physics->setSpeedLimit(0.f);
    }

    float damageTaken() const { return Health - m_health; }

    int kills = 0;

protected:
    /// Sits still: a target, not a fighter.
    void behave() override {}
    void onKilled(const DamageReport&) override { ++kills; }
};
} // namespace test
