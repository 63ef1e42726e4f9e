#include "Enemies/EnemyBossRed.hpp"

#include "GameGlobals.hpp"

EnemyBossRed::EnemyBossRed() : EnemyEntityBase("data/actors/enemy_boss_red.kbl")
{
    m_health = m_maxHealth = 48000.f;
    m_isBoss = true;
    GameGlobals::get()->m_bossActive = true;
}
