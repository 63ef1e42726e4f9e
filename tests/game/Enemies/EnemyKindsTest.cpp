/*
 * Steps a live arena and checks how the basic, heavy, leech, hugger and rotary enemies fire, bite,
 * blow up and drop pickups. Most tests pin the enemy and the ship in place before each step, so
 * that distance decides the outcome and not how the enemy steers. Results are read from the
 * enemies' own fields, the bullets found in the World and the energy the ship loses. Cases of one
 * test share a World, so a case removes its enemy and usually lets some time run before the next
 * one spawns.
 */
#include "Bullets/EnemyBasicBullet.hpp"
#include "Bullets/EnemyRotaryBullet.hpp"
#include "Enemies/EnemyBasic.hpp"
#include "Enemies/EnemyHeavy.hpp"
#include "Enemies/EnemyHugger.hpp"
#include "Enemies/EnemyLeech.hpp"
#include "Enemies/EnemyRotary.hpp"
#include "Pickups/Fluxicle.hpp"
#include "Player/PlayerEntity.hpp"
#include "support/ArenaFixture.hpp"
#include "support/PlayerProbes.hpp"
#include "support/TargetEnemy.hpp"

#include <kobal/Game/Components/Animation.hpp>
#include <kobal/Game/Components/Transform.hpp>
#include <kobal/System/Math.hpp>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace
{
class EnemyKindsTest : public test::ArenaFixture
{
protected:
    void SetUp() override { untilPlaying(); }

    /// Holds the enemy at (x, y) and the ship at the origin for `updates` steps.
    template <typename T>
    void hold(T& enemy, float x, float y, int updates)
    {
        // Positions are rewritten before each step, so movement never adds up over steps; after
        // the last step the enemy may sit slightly off (x, y). The refill keeps hits from adding
        // up to a kill during a long hold.
        for (int i = 0; i < updates; ++i)
        {
            enemy.components().physics->setPosition(x, y);
            player().components().physics->setPosition(0.f, 0.f);
            player().m_energy = player().m_maxEnergy;
            step();
        }
    }
};

TEST_F(EnemyKindsTest, AGunshipStartsABurstOnlyWithThePlayerInRange)
{
    struct Case
    {
        const char* what;
        float distance;
        bool fires;
    };
    // The two distances bracket the firing range: its limit must lie between 800 and 900 pixels.
    const Case cases[] = {{"basic at 800", 800.f, true}, {"basic at 900", 900.f, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto* enemy = spawnAt<EnemyBasic>(0.f, -c.distance);
        hold(*enemy, 0.f, -c.distance, 120);
        // A burst still running and a non-zero burst count both pass as having fired; at 900
        // pixels both must be clear.
        EXPECT_EQ(enemy->m_bursting || enemy->m_burstCount > 0, c.fires);
        enemy->destroy();
        run(3.f);
    }
}

TEST_F(EnemyKindsTest, HeavyBurstsHaveTwoOrThreeShotsThenPauseAtLeastTwoSeconds)
{
    auto* enemy = spawnAt<EnemyHeavy>(0.f, -500.f);
    std::vector<float> shots;
    std::set<std::uint64_t> seen; // by serial: a new bullet may take a deleted one's address
    // Twelve seconds leave room for about three cycles: a burst of three spans at most 1 s (two
    // gaps of 0.5 s) and the pause after it at most 3 s.
    for (int i = 0; i < 60 * 12; ++i)
    {
        hold(*enemy, 0.f, -500.f, 1);
        for (EnemyHeavyBullet* bullet : test::liveEntities<EnemyHeavyBullet>())
        {
            // A bullet stays live over many steps; only the step that first shows its serial
            // counts as its shot.
            if (!seen.insert(bullet->serial()).second)
                continue;
            shots.push_back(i / 60.f);
            EXPECT_NEAR(bullet->m_speed, 40.f, 1.f) << "launched at 40 m/s";
        }
    }
    // A burst has at most three shots, so four shots mean at least two bursts, and one is left to
    // check once the last is dropped.
    ASSERT_GE(shots.size(), 4u);
    // Split into bursts at gaps longer than the longest gap inside a burst (0.5 s).
    std::vector<int> bursts{1};
    // Shots at 1.0, 1.5 and 4.0 s give gaps of 0.5 and 2.5 s: the first extends the burst to 2,
    // the second opens a new one, so bursts becomes {2, 1}.
    for (std::size_t i = 1; i < shots.size(); ++i)
    {
        const float gap = shots[i] - shots[i - 1];
        if (gap > 0.55f)
        {
            EXPECT_GE(gap, 2.f - 1e-3f) << "a pause of 2-3 s between bursts";
            bursts.push_back(1);
        }
        else
        {
            ++bursts.back();
        }
    }
    bursts.pop_back(); // the last may still be running
    for (int size : bursts)
    {
        EXPECT_GE(size, 2);
        EXPECT_LE(size, 3);
    }
}

TEST_F(EnemyKindsTest, ALeechBitesFifteenAtMostEvery330Milliseconds)
{
    auto* leech = spawnAt<EnemyLeech>(100.f, 0.f);
    int bites = 0;
    for (int i = 0; i < 60; ++i)
    {
        // Putting the leech back at 100 pixels each time keeps it at biting distance, so only its
        // own timer limits the bites.
        leech->components().physics->setPosition(100.f, 0.f);
        player().components().physics->setPosition(0.f, 0.f);
        const float before = player().m_energy;
        step();
        // The ship loses 70 energy a second by itself, about 1.17 per update. A loss above 2.17
        // must therefore include a bite, which makes it about 16.17.
        const float drain = 70.f / 60.f;
        if (before - player().m_energy > drain + 1.f)
        {
            ++bites;
            EXPECT_NEAR(before - player().m_energy, 15.f + drain, 0.5f);
        }
    }
    // 330 ms is 19.8 updates, so bites are at least 20 updates apart: with the first at update 0,
    // the next come at 20 and 40, and a fourth at 60 falls outside the loop.
    EXPECT_EQ(bites, 3) << "about three a second";
}

TEST_F(EnemyKindsTest, AHuggerThatNeverGetsCloseDestroysItselfAfter15SecondsAndDropsNothing)
{
    auto* hugger = spawnAt<EnemyHugger>(0.f, -3000.f);
    // The hugger is deleted during the loop. The reference then yields null, while the raw pointer
    // would dangle, so the loop goes through the reference.
    const kb::EntityRef<EnemyHugger> ref(hugger);
    int updates = 0;
    while (ref.get() && updates < 60 * 20)
    {
        hold(*ref.get(), 0.f, -3000.f, 1);
        ++updates;
    }
    EXPECT_EQ(ref.get(), nullptr);
    // The tolerance of 0.05 s is three updates; the cap of 20 s above only ends the loop if the
    // hugger never goes.
    EXPECT_NEAR(updates / 60.f, EnemyHugger::HuntSeconds, 0.05f);
    EXPECT_EQ(countOf<Fluxicle>(), 0u);
}

TEST_F(EnemyKindsTest, ALatchedHuggerBlastsHalfASecondLaterHurtingShipsAroundButNotTheBoss)
{
    struct Case
    {
        const char* what;
        float playerAtBlast; // distance of the ship when the fuse ends
        float playerCost;
    };
    const Case cases[] = {{"still close", 200.f, 1000.f}, {"got away", 400.f, 0.f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto* hugger = spawnAt<EnemyHugger>(0.f, -200.f);
        auto* near = spawnAt<test::TargetEnemy>(150.f, -200.f);
        auto* boss = spawnAt<test::TargetEnemy>(-150.f, -200.f);
        // Both targets are 150 pixels from the hugger, so this flag alone accounts for the
        // difference in damage.
        boss->m_isBoss = true;
        const kb::EntityRef<EnemyHugger> ref(hugger);
        int updates = 0;
        float cost = 0.f;
        while (ref.get() && updates < 120)
        {
            // True for the last tenth of a second of the fuse. The ship stays at 200 pixels until
            // then, so the hugger latches in both cases, and only the distance at the blast
            // differs.
            const bool late = hugger->m_latched && hugger->m_fuseClock.getElapsedTime().asSeconds() > 0.4f;
            hugger->components().physics->setPosition(0.f, -200.f);
            // The hugger is at y = -200, so the ship's distance is its y plus 200: 400 at the
            // blast puts it at y = 200, and 200 leaves it at the origin.
            player().components().physics->setPosition(0.f, late ? c.playerAtBlast - 200.f : 0.f);
            // Refilled before each step, so cost becomes the largest loss in a single step. The
            // ship's own drain of about 1.17 is part of it and fits in the tolerance of 2.
            player().m_energy = 20000.f;
            step();
            cost = std::max(cost, 20000.f - player().m_energy);
            ++updates;
        }
        EXPECT_EQ(ref.get(), nullptr);
        EXPECT_NEAR(updates / 60.f, 0.5f, 3.f / 60.f) << "latched at once, blown half a second later";
        EXPECT_NEAR(cost, c.playerCost, 2.f);
        EXPECT_NEAR(near->damageTaken(), 150.f, 1e-3f);
        EXPECT_FLOAT_EQ(boss->damageTaken(), 0.f);
        near->destroy();
        boss->destroy();
        run(1.f);
    }
}

TEST_F(EnemyKindsTest, TheTurretFiresOneCrossPerShootSequenceOnlyWithin1500Pixels)
{
    struct Case
    {
        float distance;
        bool fires;
    };
    const Case cases[] = {{1600.f, false}, {1000.f, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.distance);
        auto* rotary = spawnAt<EnemyRotary>(c.distance, 0.f);
        std::set<std::string> sequences;
        std::size_t most = 0;
        int volleys = 0;
        for (int i = 0; i < 60 * 6; ++i)
        {
            hold(*rotary, c.distance, 0.f, 1);
            // Sampled after every step, because the sequence may have changed again by the end of
            // the six seconds.
            sequences.insert(rotary->getComponent<kb::Animation>()->getCurrent());
            // Read in the step that fired them, while they wait to join the World: before any homing.
            std::vector<const EnemyRotaryBullet*> fresh;
            for (kb::Entity* entity : kb::World::getChildren(nullptr))
                if (const auto* bullet = dynamic_cast<const EnemyRotaryBullet*>(entity))
                    if (bullet->m_lifeSeconds == 0.f) // never stepped yet
                        fresh.push_back(bullet);
            if (fresh.size() == 4)
            {
                // Diagonal to its facing (toward the ship).
                const float facing = rotary->getComponent<kb::Transform>()->getWorldRotation();
                // Angles are taken relative to the facing: at a facing of 180 degrees, bullets at
                // 225 and 45 degrees give 45 and -135. A set ignores the firing order, and two
                // bullets in one direction would leave it short of four.
                std::set<int> angles;
                for (const EnemyRotaryBullet* bullet : fresh)
                    angles.insert(static_cast<int>(
                        std::lround(kb::math::wrapDegrees(kb::math::toDegrees(bullet->m_angle) - facing))));
                EXPECT_EQ(angles, (std::set<int>{-135, -45, 45, 135}));
                ++volleys;
            }
            most = std::max(most, test::liveEntities<EnemyRotaryBullet>().size());
        }
        EXPECT_EQ(sequences.count("shoot") > 0, c.fires);
        EXPECT_EQ(most > 0, c.fires);
        EXPECT_EQ(volleys > 0, c.fires);
        EXPECT_EQ(most % 4, 0u) << "whole volleys only";
        rotary->destroy();
        run(6.f);
    }
}

TEST_F(EnemyKindsTest, WhileThePlayerIsDeadNoKindSteersFiresBitesOrBlows)
{
    auto* basic = spawnAt<EnemyBasic>(0.f, -500.f);
    auto* leech = spawnAt<EnemyLeech>(100.f, 0.f);
    auto* hugger = spawnAt<EnemyHugger>(-100.f, 0.f);
    // Only the flag changes. The ship stays where the leech and the hugger, 100 pixels away, would
    // otherwise bite and latch.
    player().m_dead = true;
    for (int i = 0; i < 60 * 2; ++i)
    {
        player().m_energy = 5000.f;
        step();
    }
    EXPECT_EQ(countOf<EnemyBasicBullet>(), 0u);
    EXPECT_FLOAT_EQ(player().m_energy, 5000.f) << "no bites, no blast";
    EXPECT_FALSE(hugger->m_latched);
    EXPECT_FALSE(basic->isDestroyed() || leech->isDestroyed() || hugger->isDestroyed());
}
TEST_F(EnemyKindsTest, PickupsFollowTheKillerAndTheKind)
{
    struct Case
    {
        const char* what;
        EnemyEntityBase* (*spawn)();
        bool byPlayer;
        std::size_t fewest, most; // pickups over the trials
    };
    const Case cases[] = {
        {"hugger, the player's kill",
         [] { return static_cast<EnemyEntityBase*>(kb::World::spawn<EnemyHugger>()); }, true, 6u, 6u},
        {"hugger, a blast's kill",
         [] { return static_cast<EnemyEntityBase*>(kb::World::spawn<EnemyHugger>()); }, false, 0u, 0u},
        {"leech, anyone's kill", [] { return static_cast<EnemyEntityBase*>(kb::World::spawn<EnemyLeech>()); },
         false, 0u, 2u},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        int none = 0;
        const int trials = 30;
        for (int trial = 0; trial < trials; ++trial)
        {
            EnemyEntityBase* enemy = c.spawn();
            enemy->components().physics->setPosition(4000.f, 0.f);
            step();
            DamageReport hit;
            hit.damage = 1000.f;
            // Without a source the hit does not count as the player's, which is how the blast's
            // and anyone's kills are set up.
            if (c.byPlayer)
                hit.source = &player();
            ASSERT_TRUE(enemy->takeDamage(hit));
            step();
            const std::size_t pickups = countOf<Fluxicle>();
            EXPECT_GE(pickups, c.fewest);
            EXPECT_LE(pickups, c.most);
            none += pickups == 0;
            player().m_dead = true; // pickups vanish with the player
            step();
            // The ship lives again for the next trial, which starts with no pickups, so each count
            // belongs to one kill.
            player().m_dead = false;
        }
        if (c.most == 2u)
        {
            // Two chances in three of a drop.
            EXPECT_GT(none, trials / 8);
            // No drop is expected in about 10 of 30 trials. The bounds work out to more than 3 and
            // fewer than 18, wide enough for chance.
            EXPECT_LT(none, trials * 3 / 5);
        }
    }
}

} // namespace
