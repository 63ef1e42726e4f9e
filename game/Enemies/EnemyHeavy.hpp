#pragma once

#include "Enemies/EnemyGunship.hpp"

/// The heavy gunship: slower, with bursts of two or three heavy shots at shorter range.
class EnemyHeavy : public EnemyGunship
{
public:
    EnemyHeavy();

protected:
    BulletEntityBase* spawnShot() override;
    void onKilled(const DamageReport& report) override;

private:
    /// How this kind flies and fires.
    static Gunnery gunnery();
};
