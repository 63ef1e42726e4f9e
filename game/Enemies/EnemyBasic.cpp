/*
 * Gives the shared gunship behaviour its prefab, numbers and bullet, and drops three fluxicles
 * only when the player made the kill.
 */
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
    showDeath(report, GunshipDeath);
}
