#pragma once

#include "Enemies/EnemyEntityBase.hpp"

#include <kobal/System/PausableClock.hpp>

/// The boss's fast melee ship: rams the player and bites it whenever close, leaving a red trail.
class EnemyLeech : public EnemyEntityBase
{
public:
    static constexpr float BiteDamage = 15.f;
    static constexpr float BiteDistance = 140.f;

    EnemyLeech();

    void update() override;

    /// Time since the last bite.
    kb::PausableClock m_biteClock;

protected:
    void behave() override;
    void onKilled(const DamageReport& report) override;
};
