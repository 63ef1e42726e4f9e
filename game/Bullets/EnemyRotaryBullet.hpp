#pragma once

#include "Bullets/HomingShell.hpp"

/// The turret's shot: homes on the player for its first second, speeds up to TopSpeed and bursts by
/// itself after LifeSeconds.
class EnemyRotaryBullet : public HomingShell
{
public:
    static constexpr float LifeSeconds = 5.5f;
    static constexpr float HomingSeconds = 1.f;
    static constexpr float TopSpeed = 85.f;

    EnemyRotaryBullet();

    Harm harm() const override { return Harm::TurretShot; }

protected:
    void steer() override;
    bool onHit(kb::Entity* other) override;
};
