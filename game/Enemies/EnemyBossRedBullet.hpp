#pragma once

#include "Bullets/HomingShell.hpp"

/// The boss's shell: heavy, briefly homing, pointing along its flight, bursting by itself after
/// LifeSeconds. While the boss that fired it lives, its damage grows with the boss's fury.
class EnemyBossRedBullet : public HomingShell
{
public:
    static constexpr float BaseDamage = 330.f;
    static constexpr float LifeSeconds = 2.5f;
    static constexpr float HomingSeconds = 0.6f;
    static constexpr float TopSpeed = 150.f;

    EnemyBossRedBullet();

    Harm harm() const override { return Harm::BossShot; }

protected:
    void steer() override;
    bool onHit(kb::Entity* other) override;
};
