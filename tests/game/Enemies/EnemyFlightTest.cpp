#include "Enemies/EnemyBasic.hpp"
#include "Enemies/EnemyHeavy.hpp"
#include "Enemies/EnemyHugger.hpp"
#include "Enemies/EnemyLeech.hpp"
#include "Enemies/EnemyRotary.hpp"
#include "Player/PlayerEntity.hpp"
#include "Player/Stance.hpp"
#include "support/ArenaFixture.hpp"

#include <kobal/Game/Components/Physics.hpp>
#include <kobal/System/Math.hpp>

#include <algorithm>
#include <cmath>

// How fast each kind flies is what keeps it in its place in a fight: the gunships and the turret in their
// band around the ship, the hugger behind a fleeing ship, the leech at a bite's pace.
namespace
{
class EnemyFlightTest : public test::ArenaFixture
{
protected:
    void SetUp() override { untilPlaying(); }

    /// Puts the ship at `at` with full energy: shots and bites neither move nor kill it.
    void holdShip(sf::Vector2f at)
    {
        player().components().physics->setPosition(at.x, at.y);
        player().m_energy = player().m_maxEnergy;
    }

    float distanceToShip(const EnemyEntityBase& enemy) const
    {
        return kb::math::length(enemy.worldPosition() - player().worldPosition());
    }
};

template <typename T>
EnemyEntityBase* spawnKind()
{
    return kb::World::spawn<T>();
}

TEST_F(EnemyFlightTest, GunshipsAndTheTurretKeepTheirBandAroundAShipThatDriftsAbout)
{
    struct Case
    {
        const char* kind;
        EnemyEntityBase* (*spawn)();
        float nearest, farthest; // pixels from the ship
    };
    const Case cases[] = {
        {"basic", spawnKind<EnemyBasic>, 250.f, 600.f},
        {"heavy", spawnKind<EnemyHeavy>, 250.f, 600.f},
        {"rotary", spawnKind<EnemyRotary>, 600.f, 1200.f},
    };
    // The ship goes round a circle of 300 pixels at 3 m/s.
    const float radius = 300.f;
    const float turnRate = 3.f * kb::PIXELS_PER_METRE / radius;
    for (const Case& c : cases)
        for (float start : {1000.f, 2500.f})
        {
            SCOPED_TRACE(testing::Message() << c.kind << " starting " << start << " px away");
            EnemyEntityBase* enemy = c.spawn();
            test::placeAt(*enemy, start, 0.f);
            int updates = 0, arrivedAt = -1, inside = 0;
            float farthest = 0.f;
            // Until it first reaches its band, then 30 s in which to keep it.
            while (updates < 60 * 15 || (arrivedAt >= 0 && updates < arrivedAt + 60 * 30))
            {
                const float t = updates++ * StepSeconds;
                holdShip({radius * std::cos(turnRate * t) - radius, radius * std::sin(turnRate * t)});
                step();
                const float distance = distanceToShip(*enemy);
                const bool inBand = distance >= c.nearest && distance <= c.farthest;
                if (arrivedAt < 0 && !inBand)
                    continue;
                if (arrivedAt < 0)
                    arrivedAt = updates;
                inside += inBand;
                farthest = std::max(farthest, distance);
            }
            ASSERT_GE(arrivedAt, 0) << "never reached its band";
            EXPECT_GT(inside, 60 * 30 / 2) << "in its band most of the time";
            EXPECT_LE(farthest, 1.2f * c.farthest) << "never strays far out of it";
            enemy->destroy();
            run(4.f); // its shots die out
        }
}

TEST_F(EnemyFlightTest, AShipFleeingAtFullSpeedOutrunsAHugger)
{
    // The green stance is the faster: (160 / 30)^2 m/s.
    const float topSpeed = std::pow(stanceTraits(Stance::Green).speedLimit / kb::PIXELS_PER_METRE, 2.f);
    const float start = 400.f;
    auto* hugger = spawnAt<EnemyHugger>(-start, 0.f);
    const kb::EntityRef<EnemyHugger> ref(hugger);
    float closest = start;
    for (int i = 0; i < 60 * 8 && ref.get(); ++i)
    {
        holdShip({topSpeed * kb::PIXELS_PER_METRE * i * StepSeconds, 0.f});
        step();
        closest = std::min(closest, distanceToShip(*hugger));
    }
    ASSERT_NE(ref.get(), nullptr);
    EXPECT_FALSE(hugger->m_latched);
    EXPECT_GT(closest, 0.9f * start) << "it never gains on the ship";
}

TEST_F(EnemyFlightTest, ALeechChasesAtABitesPaceNeverAtTheSpeedItsThrustWouldReach)
{
    // Its limit is 25 m/s; each update then adds one push of 7.5 m/s toward the ship and a little wobble.
    const float fastest = 35.f;
    auto* leech = spawnAt<EnemyLeech>(2000.f, 0.f);
    step();
    bool bit = false;
    for (int i = 0; i < 60 * 4 && !bit; ++i)
    {
        const sf::Vector2f before = leech->worldPosition();
        holdShip({0.f, 0.f});
        step();
        const float speed = kb::math::length(leech->worldPosition() - before) / StepSeconds;
        ASSERT_LE(speed / kb::PIXELS_PER_METRE, fastest) << "after " << i + 1 << " updates";
        bit = distanceToShip(*leech) <= EnemyLeech::BiteDistance;
    }
    EXPECT_TRUE(bit) << "it still reaches the ship";
}
} // namespace
