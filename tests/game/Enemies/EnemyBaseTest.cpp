/*
 * Steps single enemies through the test arena and checks what they have in common: damage, the hit
 * flash, bullets from their own side, steering and the pickups a kill leaves. Tests write the
 * enemy's fields directly, let the world step and read the fields back, so many expected values
 * can be worked out by hand. Steerer cuts an enemy down to its steering call, which keeps other
 * behaviour out of the steering tests. The particle system and kb::Settings::root are shared
 * beyond a single enemy, so spark counts are taken as differences and the settings are cleared
 * after use.
 */
#include "Enemies/EnemyBasic.hpp"
#include "Enemies/EnemyBossRed.hpp"
#include "Pickups/Fluxicle.hpp"
#include "Player/PlayerEntity.hpp"
#include "support/ArenaFixture.hpp"
#include "support/PlayerProbes.hpp"
#include "support/TargetEnemy.hpp"

#include <kobal/Game/Components/ParticleComponent.hpp>
#include <kobal/Game/Components/Renderer.hpp>
#include <kobal/Game/ParticleEntity.hpp>
#include <kobal/System/Math.hpp>
#include <kobal/System/Settings.hpp>

#include <algorithm>

namespace
{
/// An enemy that only steers, with the distances and thrust a test gives it.
class Steerer : public test::TargetEnemy
{
public:
    // Defaults for approachPlayer; a test overrides them on the spawned enemy before stepping.
    float nearDistance = 250.f, farDistance = 600.f, thrust = 3.f, spacing = 60.f;

protected:
    void behave() override { approachPlayer(nearDistance, farDistance, thrust, spacing); }

public:
    // Takes the place of the inherited update, so an update of this enemy is nothing but its
    // steering.
    void update() override { behave(); }
};

class EnemyBaseTest : public test::ArenaFixture
{
protected:
    void SetUp() override { untilPlaying(); }

    // Counts the live particles of the one system that impacts share, not those of a given enemy.
    // Callers compare two readings with no step in between, so that no spark can burn out and
    // spoil the difference.
    std::size_t sparks() const
    {
        return GameGlobals::get()->m_impactBitsParticles->component()->getSystem()->particleCount();
    }
};

TEST_F(EnemyBaseTest, AHitTakesTheDamageFactorIntoAccountAndKillsOnlyOnce)
{
    auto* enemy = spawnAt<test::TargetEnemy>(1000.f, 0.f);
    step();
    enemy->m_health = 30.f;
    enemy->m_damageFactor = 0.5f;
    DamageReport hit;
    hit.damage = 50.f;
    const std::size_t before = sparks();
    EXPECT_FALSE(enemy->takeDamage(hit));
    // 50 damage at a factor of 0.5 costs 25, and 30 - 25 = 5.
    EXPECT_FLOAT_EQ(enemy->m_health, 5.f);
    EXPECT_FLOAT_EQ(enemy->m_flash, 1.f);
    EXPECT_EQ(sparks() - before, 5u) << "a ring of five sparks";

    hit.damage = 10.f; // exactly to 0
    // Another 10 × 0.5 = 5 uses up the rest: health of exactly 0 counts as dead, not just health
    // below it.
    EXPECT_TRUE(enemy->takeDamage(hit));
    EXPECT_EQ(enemy->kills, 1);
    EXPECT_TRUE(enemy->isDestroyed());
    // No step has run since the kill, so this is a second hit on the same enemy within one update.
    // It must not report another kill, or the kill would be counted twice.
    EXPECT_FALSE(enemy->takeDamage(hit)) << "a dead enemy only shows sparks";
    EXPECT_EQ(enemy->kills, 1);
}

TEST_F(EnemyBaseTest, TheFlashFadesAnEighthPerUpdateAndTheBossesAQuarterToFortyPercentRed)
{
    struct Case
    {
        bool boss;
        float keep; // per update
        float most; // share of 255 in the red channel
    };
    // After three updates an ordinary enemy is at 0.875³ ≈ 0.670, which gives a red of 170; a boss
    // is at 0.75³ ≈ 0.422, which gives 0.422 × 255 × 0.4 ≈ 43.
    const Case cases[] = {{false, 0.875f, 1.f}, {true, 0.75f, 0.4f}};
    for (const Case& c : cases)
    {
        auto* enemy = spawnAt<test::TargetEnemy>(1000.f, c.boss ? 500.f : -500.f);
        enemy->m_isBoss = c.boss;
        step();
        enemy->m_flash = 1.f;
        float expected = 1.f;
        for (int i = 0; i < 3; ++i)
        {
            step();
            expected *= c.keep;
            EXPECT_NEAR(enemy->m_flash, expected, 1e-5f);
            const sf::Color color = enemy->getComponent<kb::Renderer>()->m_color;
            // The cast drops the fraction, so the expected value is rounded down, not to nearest.
            EXPECT_EQ(color.r, static_cast<sf::Uint8>(expected * 255.f * c.most));
            // Red is left out on purpose; the other channels must stay full while the flash fades.
            EXPECT_EQ(sf::Color(0, color.g, color.b, color.a), sf::Color(0, 255, 255, 255));
        }
    }
}

// A stream of hits, one every four updates for two seconds: how far the red of the flash swings between
// hits once it has settled, and the most it reaches.
TEST_F(EnemyBaseTest, ReducedFlashesLightAShipToAThirdAndHoldAStreamOfHitsAsASteadyGlow)
{
    struct Case
    {
        const char* name;
        bool reduced, boss;
        float afterHit;
        float mostRed;   // of 255
        float mostSwing; // of 255, between hits
        float leastSwing;
    };
    // The limits come to 0.35 × 255 ≈ 89 for a ship and 0.4 × 89 ≈ 36 for a boss. The normal case
    // has a lower limit on the swing instead: if each hit lifts the flash back to 1, the four
    // readings up to the next one are 223, 195, 170 and 149, a swing of 74. That shows the test
    // can see flicker at all.
    const Case cases[] = {
        {"normal", false, false, 1.f, 255.f, 255.f, 60.f},
        {"reduced", true, false, EnemyEntityBase::ReducedFlashPeak, 0.35f * 255.f, 20.f, 0.f},
        {"reduced boss", true, true, EnemyEntityBase::ReducedFlashPeak, 0.4f * 0.35f * 255.f, 12.f, 0.f},
    };
    float y = -600.f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        kb::Settings::root["reduceFlashes"] = c.reduced;
        // Puts the three enemies at y = -300, 0 and 300, since the earlier ones are still in the
        // arena.
        auto* enemy = spawnAt<test::TargetEnemy>(1000.f, y += 300.f);
        enemy->m_isBoss = c.boss;
        step();
        DamageReport hit;
        hit.damage = 1.f;
        enemy->takeDamage(hit);
        EXPECT_FLOAT_EQ(enemy->m_flash, c.afterHit);

        int most = 0, settledMost = 0, settledLeast = 255;
        for (int update = 1; update <= 120; ++update)
        {
            step();
            const int red = enemy->getComponent<kb::Renderer>()->m_color.r;
            most = std::max(most, red);
            // The first second is left for the glow to build up; the swing is then measured over
            // the 60 updates that follow, which include 15 hits.
            if (update > 60)
            {
                settledMost = std::max(settledMost, red);
                settledLeast = std::min(settledLeast, red);
            }
            if (update % 4 == 0)
                enemy->takeDamage(hit);
        }
        EXPECT_LE(most, c.mostRed);
        EXPECT_LE(settledMost - settledLeast, c.mostSwing);
        EXPECT_GE(settledMost - settledLeast, c.leastSwing);
    }
    // The settings are global, so the reduced flashes would otherwise carry over into later tests.
    // The checks above are EXPECTs, which do not leave the test before this line.
    kb::Settings::root = Json::Value();
}

TEST_F(EnemyBaseTest, AnEnemysOwnBulletPassesButAnotherEnemysHurts)
{
    auto* shooter = spawnAt<test::TargetEnemy>(2000.f, 0.f);
    auto* other = spawnAt<test::TargetEnemy>(2200.f, 0.f);
    step();
    auto* own = kb::World::spawn<test::ProbeBullet>(40.f);
    shooter->fireBullet(own, 0.f, 0.f, 20.f); // starts inside its shooter, flies on into the other
    run(0.5f);
    EXPECT_FLOAT_EQ(shooter->damageTaken(), 0.f);
    EXPECT_NEAR(other->damageTaken(), 40.f, 1e-3f);
}

TEST_F(EnemyBaseTest, WobblingStartsOnlyWithin1497PixelsAndAlternatesWithCalm)
{
    struct Case
    {
        float distance;
        bool wobbles;
    };
    // One distance on either side of the 1497 pixel limit.
    const Case cases[] = {{1600.f, false}, {1400.f, true}};
    for (const Case& c : cases)
    {
        auto* enemy = spawnAt<Steerer>(0.f, c.distance);
        enemy->nearDistance = 1.f;
        enemy->farDistance = 5000.f; // holds its place, settling
        enemy->thrust = 0.f;
        bool wobbled = false, calmAgain = false;
        for (int i = 0; i < 60 * 8; ++i)
        {
            // Both are put back before each step, so that no drift can carry the distance across
            // the limit during the eight seconds.
            player().components().physics->setPosition(0.f, 0.f);
            enemy->components().physics->setPosition(0.f, c.distance);
            step();
            wobbled = wobbled || enemy->m_wandering;
            // Counts calm only after a wobble has been seen; otherwise the calm at the start would
            // pass for the return to it. At 1600 pixels both flags must stay false.
            calmAgain = calmAgain || (wobbled && !enemy->m_wandering);
        }
        EXPECT_EQ(wobbled, c.wobbles) << c.distance;
        EXPECT_EQ(calmAgain, c.wobbles) << c.distance;
        enemy->destroy();
        step();
    }
}

TEST_F(EnemyBaseTest, AnEnemyInsideItsNearDistanceBacksOffOnlyTwoSecondsAfterItsLastAttack)
{
    auto* enemy = spawnAt<Steerer>(0.f, 200.f); // inside 250
    enemy->spacing = -1.f;
    step();
    for (int i = 0; i < 100; ++i)
    {
        enemy->components().physics->setPosition(0.f, 200.f);
        // Starting each step from rest makes the velocity read below the work of that one update.
        enemy->components().physics->setVelocity(0.f, 0.f);
        player().components().physics->setPosition(0.f, 0.f);
        step();
        const float away = test::velocityOf(*enemy).y; // away from the ship is +y
        const float age = enemy->m_attackClock.getElapsedTime().asSeconds();
        if (age < 2.f - 1.f / 60.f)
        {
            EXPECT_LE(away, 0.f) << age;
        }
        else if (age > 2.f + 1.f / 60.f)
        {
            EXPECT_GT(away, 1.f) << age;
        }
    }
}

TEST_F(EnemyBaseTest, AGunshipDropsPickupsOnlyWhenThePlayerKillsIt)
{
    struct Case
    {
        const char* what;
        bool byPlayer;
        std::size_t pickups;
    };
    const Case cases[] = {{"the player's", true, 3u}, {"someone else's", false, 0u}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto* enemy = spawnAt<EnemyBasic>(3000.f, 0.f);
        step();
        DamageReport hit;
        hit.damage = 1000.f;
        // Who fired is the only difference between the cases: without a source the same deadly hit
        // must still kill, yet drop nothing.
        if (c.byPlayer)
            hit.source = &player();
        EXPECT_TRUE(enemy->takeDamage(hit));
        step();
        EXPECT_EQ(countOf<Fluxicle>(), c.pickups);
        // countOf looks at the whole arena, so the three pickups of the first case must be gone
        // before the second expects none.
        run(4.f);
    }
}

} // namespace
