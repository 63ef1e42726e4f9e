/*
 * Decides when a wave comes, how large it is and what it consists of. spawnWave() tests the game
 * clock, the spawn clock and the World's entity count, then calls spawnGroup() once or twice; that
 * picks a direction and a formation and places each enemy through spawnNear(). All choices come
 * from kb::random, so a replay from the same seed depends on the number and order of these draws.
 */
#include "Scene/GameScene.hpp"

#include "Enemies/EnemyBasic.hpp"
#include "Enemies/EnemyBossRed.hpp"
#include "Enemies/EnemyHeavy.hpp"
#include "Enemies/EnemyHugger.hpp"
#include "Enemies/EnemyRotary.hpp"
#include "Shared/GameGlobals.hpp"

#include <kobal/Game/Components/Physics.hpp>
#include <kobal/Game/World.hpp>
#include <kobal/System/Math.hpp>
#include <kobal/System/Random.hpp>

#include <cmath>

// The waves: groups of enemies from the three forges' directions, on a fixed cadence.

namespace
{
constexpr float FirstWaveSeconds = 2.f;
constexpr float WaveSeconds = 1.5f;
constexpr float BossFightWaveSeconds = 2.5f;
// Tested once per wave, not per enemy: at 479 a boss fight's two groups of eight still add 16.
constexpr std::size_t MaxEntities = 480;
constexpr int BossEveryWaves = 62;
constexpr float GroupDistance = 5800.f;
} // namespace

template <typename T>
void GameScene::spawnNear(float x, float y)
{
    T* enemy = kb::World::spawn<T>();
    // Drawn before the physics is checked, so an enemy without it uses up as many random numbers
    // as any other.
    const float dx = kb::random(-50.f, 50.f);
    const float dy = kb::random(-50.f, 50.f);
    if (kb::Physics* physics = enemy->components().physics) // a broken prefab was reported
        physics->setPosition(x + dx, y + dy);
}

void GameScene::spawnWave()
{
    if (m_gameClock.getElapsedTime().asSeconds() <= FirstWaveSeconds)
        return;
    const bool bossFight = GameGlobals::get()->m_bossActive;
    if (m_spawnClock.getElapsedTime().asSeconds() < (bossFight ? BossFightWaveSeconds : WaveSeconds))
        return;
    // The clock keeps running: a wave follows as soon as the field has room again.
    if (kb::World::getEntityCount() >= MaxEntities)
        return;
    // Time beyond the interval is dropped, so a late wave is not followed by a quick one to catch
    // up.
    m_spawnClock.restart();

    // The counter stands still during a boss fight. Otherwise waves 62, 124 and so on bring the
    // boss near the centre, and their groups still come as ordinary ones, since bossFight was read
    // before.
    if (!bossFight && ++m_waveCount % BossEveryWaves == 0)
        spawnNear<EnemyBossRed>(0.f, 0.f);
    const int groups = kb::random(1, 2);
    for (int group = 0; group < groups; ++group)
        spawnGroup(bossFight);
}

void GameScene::spawnGroup(bool bossFight)
{
    const float angle = kb::math::toRadians(120.f * static_cast<float>(kb::random(0, 2)) + 30.f);
    const float x = GroupDistance * std::cos(angle), y = GroupDistance * std::sin(angle);
    const int formation = kb::random(0, 3);
    // These three come on top of the formation: a group of 3 or 5 becomes 6 or 8.
    if (bossFight)
        for (int i = 0; i < 3; ++i)
            spawnNear<EnemyBasic>(x, y);

    switch (formation)
    {
    case 0:
        spawnNear<EnemyBasic>(x, y);
        spawnNear<EnemyBasic>(x, y);
        spawnNear<EnemyBasic>(x, y);
        break;
    case 1:
        spawnNear<EnemyBasic>(x, y);
        spawnNear<EnemyBasic>(x, y);
        spawnNear<EnemyBasic>(x, y);
        spawnNear<EnemyHeavy>(x, y);
        spawnNear<EnemyHugger>(x, y);
        break;
    case 2:
        spawnNear<EnemyHugger>(x, y);
        spawnNear<EnemyBasic>(x, y);
        spawnNear<EnemyHeavy>(x, y);
        spawnNear<EnemyBasic>(x, y);
        spawnNear<EnemyRotary>(x, y);
        break;
    default:
        spawnNear<EnemyRotary>(x, y);
        spawnNear<EnemyBasic>(x, y);
        spawnNear<EnemyBasic>(x, y);
        spawnNear<EnemyBasic>(x, y);
        spawnNear<EnemyHeavy>(x, y);
        break;
    }
}
