/*
 * Follows flux pickups from the enemy that drops them to the ship that collects them. A target
 * enemy far to the right is the source; the tests drop pickups from it, step the world and read
 * the pickups' flight, the ship's flux, the number still alive and the chimes playing. Pickups
 * leave the world both when collected and when the ship dies, so a falling count means a
 * collection only while the ship lives.
 */
#include "Pickups/Fluxicle.hpp"
#include "Player/PlayerEntity.hpp"
#include "support/ArenaFixture.hpp"
#include "support/TargetEnemy.hpp"

#include <kobal/Game/Components/Transform.hpp>
#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/Assets/SoundAsset.hpp>
#include <kobal/System/Math.hpp>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace
{
class FluxicleTest : public test::ArenaFixture
{
protected:
    void SetUp() override
    {
        untilPlaying();
        m_source = spawnAt<test::TargetEnemy>(1500.f, 0.f);
        step();
    }

    test::TargetEnemy* m_source = nullptr;
};

TEST_F(FluxicleTest, DropsLeaveFromTheEnemyAndNoneForACountOfZero)
{
    const std::size_t before = kb::World::getEntityCount();
    m_source->dropFluxicles(0);
    m_source->dropFluxicles(-2);
    step();
    EXPECT_EQ(kb::World::getEntityCount(), before);
    m_source->dropFluxicles(3);
    step();
    EXPECT_EQ(countOf<Fluxicle>(), 3u);
}

TEST_F(FluxicleTest, FliesStraightForItsDelayThenTurnsBackAndIsCollectedForAQuarterPercentOfFlux)
{
    m_source->dropFluxicles(1);
    step();
    Fluxicle* pickup = nullptr;
    for (const auto& entity : kb::World::getEntities())
        if (auto* found = dynamic_cast<Fluxicle*>(entity.get()))
            pickup = found;
    ASSERT_NE(pickup, nullptr);
    // The reference turns null once the pickup is gone, so the homing loop below asks it and no
    // longer touches the raw pointer.
    const kb::EntityRef<Fluxicle> ref(pickup);
    EXPECT_GE(pickup->m_delay, sf::milliseconds(180));
    EXPECT_LE(pickup->m_delay, sf::milliseconds(300));

    // Straight at its launch speed until the delay has passed.
    const float angle = pickup->m_angle;
    const float speed = pickup->m_speed;
    // Looks one step ahead, so the loop ends before the step in which the delay runs out and the
    // pickup may start to turn.
    while (pickup->m_lifeTime + sf::seconds(StepSeconds) < pickup->m_delay)
    {
        step();
        ASSERT_FLOAT_EQ(pickup->m_angle, angle);
        ASSERT_FLOAT_EQ(pickup->m_speed, speed);
    }

    player().m_flux = 10.f;
    int updates = 0;
    while (ref.get() && updates < 600)
    {
        step();
        ++updates;
    }
    EXPECT_EQ(ref.get(), nullptr) << "collected";
    EXPECT_LT(updates, 240) << "homes within a few seconds";
    // 0.24 % of 100, and the flux the ship gathered meanwhile.
    EXPECT_NEAR(player().m_flux, 10.f + 0.24f + 0.65f * (updates + 1) / 60.f, 0.02f);
}

TEST_F(FluxicleTest, PickupsVanishWhenThePlayerDies)
{
    m_source->dropFluxicles(4);
    step();
    ASSERT_EQ(countOf<Fluxicle>(), 4u);
    player().spendEnergy(30000.f);
    steps(3);
    EXPECT_EQ(countOf<Fluxicle>(), 0u);
}
TEST_F(FluxicleTest, OneCollectionInThreeChimesWithOneOfThreeChimes)
{
    std::array<kb::SoundAsset*, 3> chimes{};
    for (int i = 0; i < 3; ++i)
    {
        chimes[i] = kb::AssetManager::getSound("flux_collect_" + std::to_string(i + 1));
        ASSERT_NE(chimes[i], nullptr);
    }
    std::array<std::size_t, 3> heard{};
    std::size_t collected = 0;
    for (int round = 0; round < 10; ++round)
    {
        m_source->dropFluxicles(30);
        step();
        for (int i = 0; i < 600 && countOf<Fluxicle>() > 0; ++i)
        {
            for (kb::SoundAsset* chime : chimes)
                chime->stopAll(); // what plays after the step played in it
            const std::size_t before = countOf<Fluxicle>();
            // Held at zero so that 300 collections and the passive gain never push the flux into
            // the range where the overload drain eats the ship's energy.
            player().m_flux = 0.f;
            step();
            collected += before - countOf<Fluxicle>();
            for (int c = 0; c < 3; ++c)
                heard[c] += chimes[c]->instanceCount();
        }
    }
    // All 30 pickups of each of the ten rounds must be gone within 600 steps. A third of 300 is
    // 100, and the bounds below leave 30 either way for chance.
    ASSERT_EQ(collected, 300u);
    const std::size_t chimed = heard[0] + heard[1] + heard[2];
    EXPECT_GT(chimed, 70u);
    EXPECT_LT(chimed, 130u);
    for (std::size_t each : heard)
        EXPECT_GT(each, 10u) << "all three chimes take turns";
}
} // namespace
