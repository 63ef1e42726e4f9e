/*
 * Configures a gunship through the prefab and gunnery values given to its base class, and supplies
 * its shot and its death.
 */
#include "Enemies/EnemyBasic.hpp"

#include "Bullets/EnemyBasicBullet.hpp"

#include <kobal/Game/World.hpp>

// gunnery() runs before the base is built, so it must not use any member.
EnemyBasic::EnemyBasic() : EnemyGunship("data/actors/enemy_basic.kbl", 100.f, gunnery()) {}

EnemyGunship::Gunnery EnemyBasic::gunnery()
{
    Gunnery gunnery;
    gunnery.thrust = 3.f;
    gunnery.range = 850.f;
    gunnery.gapLow = 60;
    gunnery.gapHigh = 500;
    gunnery.shotsLow = 1;
    gunnery.shotsHigh = 6;
    gunnery.muzzle = 10.f;
    gunnery.speed = 70.f;
    return gunnery;
}

BulletEntityBase* EnemyBasic::spawnShot()
{
    return kb::World::spawn<EnemyBasicBullet>();
}

void EnemyBasic::onKilled(const DamageReport& report)
{
    // Only a kill by the player drops fluxicles; the death shows either way.
    if (killedByPlayer(report))
        dropFluxicles(3);
    showDeath(report, GunshipDeath);
}
