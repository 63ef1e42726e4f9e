#include "Enemies/EnemyHeavy.hpp"

#include "Bullets/EnemyBasicBullet.hpp"

#include <kobal/Game/World.hpp>
#include <kobal/System/Random.hpp>

EnemyHeavy::EnemyHeavy()
    : EnemyGunship("data/actors/enemy_heavy.kbl", 200.f, {2.f, 600.f, 40, 500, 2, 3, 15.f, 40.f})
{
}

BulletEntityBase* EnemyHeavy::spawnShot()
{
    return kb::World::spawn<EnemyHeavyBullet>();
}

void EnemyHeavy::onKilled(const DamageReport& report)
{
    if (killedByPlayer(report))
        dropFluxicles(kb::random(5, 7));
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
