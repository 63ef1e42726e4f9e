/*
 * Gives the shared gunship code the heavy's numbers, bullet and flux drop.
 */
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
    // The flux depends on the killer, so a heavy killed by a hugger's blast drops none.
    if (killedByPlayer(report))
        dropFluxicles(kb::random(5, 7));
    showDeath(report, GunshipDeath);
}
