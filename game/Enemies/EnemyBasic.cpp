#include "Enemies/EnemyBasic.hpp"

#include "Bullets/EnemyBasicBullet.hpp"

#include <kobal/Game/World.hpp>

EnemyBasic::EnemyBasic()
    : EnemyGunship("data/actors/enemy_basic.kbl", 100.f, {3.f, 850.f, 60, 500, 1, 6, 10.f, 70.f})
{
}

BulletEntityBase* EnemyBasic::spawnShot()
{
    return kb::World::spawn<EnemyBasicBullet>();
}

void EnemyBasic::onKilled(const DamageReport& report)
{
    if (killedByPlayer(report))
        dropFluxicles(3);
    showDeath(report, {{250, 120, 250, 255},
                       2.2f,
                       2.6f,
                       1.1f,
                       1.6f,
                       true,
                       {255, 100, 40, 255},
                       false,
                       0.f,
                       0.f,
                       20,
                       40,
                       15.f,
                       30.f,
                       1.5f});
}
