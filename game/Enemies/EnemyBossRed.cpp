#include "Enemies/EnemyBossRed.hpp"

#include "GameGlobals.hpp"

EnemyBossRed::EnemyBossRed() : EnemyEntityBase("data/actors/enemy_boss_red.kbl")
{
    GameGlobals::get()->m_bossActive = true;
}
