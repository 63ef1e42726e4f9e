/*
 * Sets up the heavy gunship's figures, shots and death, while the flying and the burst timing stay
 * in EnemyGunship.
 */
#include "Enemies/EnemyHeavy.hpp"

#include "Bullets/EnemyBasicBullet.hpp"

#include <kobal/Game/World.hpp>
#include <kobal/System/Random.hpp>

EnemyHeavy::EnemyHeavy() : EnemyGunship("data/actors/enemy_heavy.kbl", 200.f, gunnery()) {}

// Static because the constructor calls it to build the base's argument, before any part of this
// object exists.
EnemyGunship::Gunnery EnemyHeavy::gunnery()
{
    Gunnery gunnery;
    gunnery.thrust = 2.f;
    gunnery.range = 600.f;
    gunnery.gapLow = 40;
    gunnery.gapHigh = 500;
    gunnery.shotsLow = 2;
    gunnery.shotsHigh = 3;
    gunnery.muzzle = 15.f;
    gunnery.speed = 40.f;
    return gunnery;
}

BulletEntityBase* EnemyHeavy::spawnShot()
{
    return kb::World::spawn<EnemyHeavyBullet>();
}

void EnemyHeavy::onKilled(const DamageReport& report)
{
    // Only the fluxicles depend on the killer; the death effects show either way.
    if (killedByPlayer(report))
        dropFluxicles(kb::random(5, 7));
    showDeath(report, GunshipDeath);
}
