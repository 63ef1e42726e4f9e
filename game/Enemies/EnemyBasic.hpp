#pragma once

#include "Enemies/EnemyGunship.hpp"

/// The light gunship: hovers 250-600 pixels from the player and fires bursts of one to six quick shots.
class EnemyBasic : public EnemyGunship
{
public:
    EnemyBasic();

protected:
    BulletEntityBase* spawnShot() override;
    void onKilled(const DamageReport& report) override;

private:
    /// How this kind flies and fires.
    static Gunnery gunnery();
};
