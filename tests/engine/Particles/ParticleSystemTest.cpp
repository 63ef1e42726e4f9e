/*
 * Runs particle systems through hand-computed steps and compares counts, motion, rotation, scale
 * and colour with exact or nearly exact values. The expectations fix the order inside one update:
 * particles are emitted, aged and moved, the dead disappear, and affectors change velocity, scale
 * or alpha for what follows. Emitter settings apply to particles emitted later, so tests set up
 * the emitter first and then call burst() or update(). Tests that go through a table of cases
 * build a fresh system for each row, so no particle or owed fraction passes from one row to the
 * next.
 */
#include <kobal/Particles/ParticleSystem.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using kb::ParticleSystem;
using kb::UniversalEmitter;

namespace
{
// Untextured, and every distribution here is a constant: the results are exact and need no seed.
class ParticleSystemTest : public ::testing::Test
{
protected:
    // Splitting time into steps matters, since forces act between moves and deaths are decided per
    // update. Steps such as 0.5 are exact in binary, so their sums are exact too.
    void advance(float seconds, int steps = 1)
    {
        for (int i = 0; i < steps; ++i)
            system.update(sf::seconds(seconds));
    }

    // The system has to be declared before the emitter, because members are initialised in that
    // order and the reference refers to an emitter inside the system.
    ParticleSystem system{nullptr};
    UniversalEmitter& emitter = system.addEmitter();
};
} // namespace

TEST_F(ParticleSystemTest, ContinuousEmissionCarriesFractionsFromUpdateToUpdate)
{
    struct Case
    {
        float rate;
        float step;
        int steps;
        std::size_t expected;
    };
    // Rate x step x steps, rounded down, is the expected count: 10 x 0.05 x 3 = 1.5 gives 1, and 4
    // x 0.125 x 7 = 3.5 gives 3. Rounding each update separately would give 0 for both.
    const Case cases[] = {
        {10.f, 0.05f, 10, 5}, // half a particle per update
        {10.f, 0.05f, 1, 0},   {10.f, 0.05f, 3, 1},  {4.f, 0.125f, 7, 3}, {0.5f, 1.f, 5, 2},
        {250.f, 0.01f, 4, 10}, {60.f, 0.25f, 2, 30}, {0.f, 1.f, 10, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.rate << "/s, " << c.steps << " x " << c.step << " s");
        ParticleSystem fresh(nullptr);
        UniversalEmitter& e = fresh.addEmitter();
        // Longer than the longest row, which runs for 10 s, so no death lowers the count.
        e.setParticleLifetime(sf::seconds(100.f));
        e.setEmissionRate(c.rate);
        for (int i = 0; i < c.steps; ++i)
            fresh.update(sf::seconds(c.step));
        EXPECT_EQ(fresh.particleCount(), c.expected);
    }
}

TEST_F(ParticleSystemTest, BurstMakesEveryEmitterAddTheCount)
{
    // The x position marks which emitter a particle came from. No update follows, so it can be
    // compared exactly.
    emitter.setParticlePosition(sf::Vector2f(1.f, 0.f));
    system.addEmitter().setParticlePosition(sf::Vector2f(2.f, 0.f));
    system.burst(7);
    // A burst of 0 is allowed and adds no particle.
    system.burst(0);
    ASSERT_EQ(system.particleCount(), 14u);
    int fromFirst = 0;
    for (std::size_t i = 0; i < system.particleCount(); ++i)
        fromFirst += system.particlePosition(i).x == 1.f;
    EXPECT_EQ(fromFirst, 7);
}

// A data file may ask for any rate or burst; one system never holds more than its ceiling.
TEST_F(ParticleSystemTest, EmittersStopAtTheCeilingAndOweNothingOnceItIsReached)
{
    constexpr std::size_t Max = ParticleSystem::MaxParticles;
    struct Case
    {
        const char* what;
        float rate;
        std::size_t burst;
        int emitters;
    };
    // The rows reach the ceiling by a burst alone, by two bursts that fit singly but not together,
    // and by rate alone. At 3.4e38 per second even a sixtieth of a second asks for about 5.7e36
    // particles, beyond what an integer type can hold, so the amount has to be limited before it
    // becomes a count.
    const Case cases[] = {
        {"a burst past the ceiling", 0.f, Max + 5, 1},
        {"two emitters sharing the room", 0.f, Max / 2 + 1, 2},
        {"a rate of 756900758 per second", 756900758.f, 0, 1},
        {"the largest rate there is", 3.4e38f, 0, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ParticleSystem fresh(nullptr);
        for (int i = 0; i < c.emitters; ++i)
        {
            UniversalEmitter& e = fresh.addEmitter();
            e.setParticleLifetime(sf::seconds(100.f));
            e.setEmissionRate(c.rate);
        }
        fresh.burst(c.burst);
        fresh.update(sf::seconds(1.f / 60.f));
        // The second, long update asks again while the system is full, which must neither add
        // particles nor build up a debt.
        fresh.update(sf::seconds(2.f));
        EXPECT_EQ(fresh.particleCount(), Max);
        EXPECT_EQ(fresh.room(), 0u);

        // Once there is room again the rate holds as if the full system had never been asked for more.
        fresh.clearParticles();
        for (std::size_t i = 0; i < fresh.emitterCount(); ++i)
            fresh.emitter(i).setEmissionRate(10.f);
        // 10 x 0.15 = 1.5, so each emitter adds one particle and keeps a half. Had it still owed
        // half a particle or more from before, it would add at least two.
        fresh.update(sf::seconds(0.15f));
        EXPECT_EQ(fresh.particleCount(), fresh.emitterCount());
    }
}

TEST_F(ParticleSystemTest, EachPropertyComesFromItsOwnDistribution)
{
    // The numbers from 1 to 13 are all different, so two properties exchanged by mistake cannot
    // cancel out.
    emitter.setParticleLifetime(sf::seconds(13.f));
    emitter.setParticlePosition(sf::Vector2f(1.f, 2.f));
    emitter.setParticleVelocity(sf::Vector2f(3.f, 4.f));
    emitter.setParticleRotation(5.f);
    emitter.setParticleRotationSpeed(6.f);
    emitter.setParticleScale(sf::Vector2f(7.f, 8.f));
    emitter.setParticleColor(sf::Color(9, 10, 11, 12));
    system.burst(1);
    // Half a second adds half of each speed: position (1 + 1.5, 2 + 2) and rotation 5 + 3 = 8.
    // With no affector the other properties stay as they were emitted.
    advance(0.5f);

    ASSERT_EQ(system.particleCount(), 1u);
    EXPECT_EQ(system.particleTotalLifetime(0), sf::seconds(13.f));
    EXPECT_EQ(system.particlePosition(0), sf::Vector2f(2.5f, 4.f));
    EXPECT_EQ(system.particleVelocity(0), sf::Vector2f(3.f, 4.f));
    EXPECT_FLOAT_EQ(system.particleRotation(0), 8.f);
    EXPECT_EQ(system.particleScale(0), sf::Vector2f(7.f, 8.f));
    EXPECT_EQ(system.particleColor(0), sf::Color(9, 10, 11, 12));
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheirLifetimeAndTheOthersKeepAllTheirProperties)
{
    // Every property of a particle is derived from its lifetime, so a field left behind by a removal
    // shows as a mismatch.
    const float lifetimes[] = {3.f, 1.f, 4.f, 1.5f, 5.f, 2.f, 1.f};
    for (float life : lifetimes)
    {
        emitter.setParticleLifetime(sf::seconds(life));
        emitter.setParticlePosition(sf::Vector2f(life, 0.f));
        emitter.setParticleVelocity(sf::Vector2f(0.f, life));
        emitter.setParticleRotation(10.f * life);
        emitter.setParticleRotationSpeed(life);
        emitter.setParticleScale(sf::Vector2f(life, 2.f * life));
        emitter.setParticleColor(sf::Color(static_cast<sf::Uint8>(10.f * life), 0, 0));
        // Each burst takes the settings of the moment; particles already emitted keep theirs when
        // the emitter is changed for the next one.
        system.burst(1);
    }
    // Checks each survivor against the values that follow from its own lifetime, then returns the
    // lifetimes sorted, because removal may change the order of particles.
    const auto survivorsAfter = [&](float elapsed)
    {
        std::vector<float> lives;
        for (std::size_t i = 0; i < system.particleCount(); ++i)
        {
            const float life = system.particleTotalLifetime(i).asSeconds();
            lives.push_back(life);
            // The lifetimes and times are multiples of a half, so the products are exact and need
            // no tolerance.
            EXPECT_EQ(system.particlePosition(i), sf::Vector2f(life, life * elapsed)) << life;
            EXPECT_EQ(system.particleVelocity(i), sf::Vector2f(0.f, life)) << life;
            EXPECT_FLOAT_EQ(system.particleRotation(i), 10.f * life + life * elapsed) << life;
            EXPECT_EQ(system.particleScale(i), sf::Vector2f(life, 2.f * life)) << life;
            EXPECT_EQ(system.particleColor(i).r, static_cast<sf::Uint8>(10.f * life)) << life;
        }
        std::sort(lives.begin(), lives.end());
        return lives;
    };

    advance(0.5f);
    EXPECT_EQ(survivorsAfter(0.5f), (std::vector<float>{1.f, 1.f, 1.5f, 2.f, 3.f, 4.f, 5.f}));
    advance(0.5f); // both one-second particles reach their lifetime exactly
    EXPECT_EQ(survivorsAfter(1.f), (std::vector<float>{1.5f, 2.f, 3.f, 4.f, 5.f}));
    // At 2 s the particle of 1.5 s is gone, and so is the one of exactly 2 s.
    advance(0.5f, 2);
    EXPECT_EQ(survivorsAfter(2.f), (std::vector<float>{3.f, 4.f, 5.f}));
    advance(0.5f, 6);
    EXPECT_TRUE(survivorsAfter(5.f).empty());
}

TEST_F(ParticleSystemTest, TheUpdateThatEmitsAParticleAlreadyAgesMovesAndAffectsIt)
{
    emitter.setEmissionRate(1.f);
    emitter.setParticleLifetime(sf::seconds(1.5f));
    emitter.setParticleVelocity(sf::Vector2f(5.f, 0.f));
    emitter.setParticleColor(sf::Color(255, 255, 255, 200));
    system.addForceAffector({0.f, 2.f});
    system.addFadeAffector(0.f, 0.5f);
    advance(1.f);
    ASSERT_EQ(system.particleCount(), 1u);
    // The new particle gets the whole second of the update, 5 x 1, however late in that second it
    // was due.
    EXPECT_EQ(system.particlePosition(0), sf::Vector2f(5.f, 0.f));
    // The force shows in the velocity but not yet in the position, whose y is still 0.
    EXPECT_EQ(system.particleVelocity(0), sf::Vector2f(5.f, 2.f));
    // At age 1 of 1.5 a third of life is left: 256 x 0.333 / 0.5 = 170.67, cut to 170.
    EXPECT_EQ(system.particleColor(0).a, 170) << "a third into a fade out over the last half of 1.5 s";

    advance(1.f); // the first one dies at 2 s; the next one is born and lives a second of its own
    ASSERT_EQ(system.particleCount(), 1u);
    // The first particle would be at x = 10 by now, so x = 5 identifies the new one.
    EXPECT_EQ(system.particlePosition(0), sf::Vector2f(5.f, 0.f));
}

TEST_F(ParticleSystemTest, AParticleLivingNoLongerThanTheUpdateThatEmitsItIsNeverSeen)
{
    emitter.setEmissionRate(4.f);
    emitter.setParticleLifetime(sf::seconds(0.5f));
    advance(0.5f);
    // Two particles were due, 4 x 0.5, but they reach their lifetime of 0.5 s in the same update
    // and are removed.
    EXPECT_EQ(system.particleCount(), 0u);
    emitter.setParticleLifetime(sf::seconds(0.51f));
    advance(0.5f);
    // A lifetime just above the step is enough for the next two to remain.
    EXPECT_EQ(system.particleCount(), 2u);
}

TEST_F(ParticleSystemTest, ForcesAccelerateAfterTheMoveAndRotationFollowsItsSpeed)
{
    emitter.setParticleLifetime(sf::seconds(10.f));
    emitter.setParticleVelocity(sf::Vector2f(10.f, 0.f));
    emitter.setParticleRotationSpeed(90.f);
    system.addForceAffector({0.f, 20.f});
    system.addForceAffector({4.f, 0.f});
    system.burst(1);

    // The move uses the old velocity, 10 x 0.5 = 5, and then both forces add up to (4, 20) x 0.5 =
    // (2, 10). Applying forces first would give x = 6.
    advance(0.5f);
    EXPECT_EQ(system.particlePosition(0), sf::Vector2f(5.f, 0.f));
    EXPECT_EQ(system.particleVelocity(0), sf::Vector2f(12.f, 10.f));
    advance(0.5f);
    // The second move uses the velocity left by the first update: 5 + 12 x 0.5 = 11 and 0 + 10 x
    // 0.5 = 5.
    EXPECT_EQ(system.particlePosition(0), sf::Vector2f(11.f, 5.f));
    EXPECT_EQ(system.particleVelocity(0), sf::Vector2f(14.f, 20.f));
    EXPECT_FLOAT_EQ(system.particleRotation(0), 90.f);
}

TEST_F(ParticleSystemTest, ScaleChangesAtItsRateAndNeverFallsBelowZero)
{
    struct Case
    {
        sf::Vector2f factor;
        float step;
        int steps;
        sf::Vector2f expected;
    };
    // Scale starts at 1 on both axes and changes by factor x time. Each axis stops at 0 for
    // itself: in the third row x grows to 1.5 while y, at 1 - 2, is held at 0.
    const Case cases[] = {
        {{-1.f, -1.f}, 2.f, 1, {0.f, 0.f}},   // one long step would overshoot to -1
        {{-1.f, -1.f}, 0.25f, 8, {0.f, 0.f}}, // reaches 0 half way and stays there
        {{0.5f, -2.f}, 1.f, 1, {1.5f, 0.f}},
        {{-0.25f, 1.f}, 0.5f, 4, {0.5f, 3.f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.steps << " x " << c.step << " s");
        ParticleSystem fresh(nullptr);
        fresh.addEmitter().setParticleLifetime(sf::seconds(100.f));
        fresh.addScaleAffector(c.factor);
        fresh.burst(1);
        for (int i = 0; i < c.steps; ++i)
        {
            fresh.update(sf::seconds(c.step));
            // Checked after each step, since a scale that dips below zero and recovers would not
            // show at the end.
            ASSERT_GE(fresh.particleScale(0).x, 0.f);
            ASSERT_GE(fresh.particleScale(0).y, 0.f);
        }
        EXPECT_EQ(fresh.particleScale(0), c.expected);
    }
}

TEST_F(ParticleSystemTest, FadeSetsTheAlphaOverTheFirstAndLastPartsOfLifeAndLeavesItInBetween)
{
    struct Case
    {
        float in, out;
        // The ages count from birth and must not decrease, as each update covers the difference to
        // the one before.
        std::vector<float> ages; // one update to each, of a particle whose own alpha is 200, living 4 s
        sf::Uint8 alpha;
    };
    // Ages are divided by the life of 4 s, so age 0.5 is 0.125 of it. At the exact ends of a fade
    // the formula would give 256, which does not fit in a byte and would wrap to 0; those rows
    // expect 200 because the fade does not act there. Alpha is written only while a fade applies,
    // so a particle that skips the fade in keeps 200, and one seen during it keeps the last value
    // written.
    const Case cases[] = {
        {0.25f, 0.5f, {0.5f}, 128},       // 256 x 0.125 / 0.25, not 200 scaled
        {0.25f, 0.5f, {0.3f}, 76},        // 76.8, cut to a whole step
        {0.25f, 0.5f, {0.f}, 0},          //
        {0.25f, 0.5f, {1.f}, 200},        // the fade in's end: the particle's own alpha
        {0.25f, 0.5f, {2.f}, 200},        // the fade out's start
        {0.25f, 0.5f, {3.f}, 128},        // 256 x 0.25 / 0.5
        {0.25f, 0.5f, {3.5f}, 64},        //
        {0.25f, 0.5f, {0.5f, 1.5f}, 128}, // keeps what the fade in set
        {0.25f, 0.5f, {0.5f, 3.5f}, 64},  //
        {0.f, 0.f, {0.f}, 200},           // no fade at all, and no division by zero
        {0.f, 0.f, {3.5f}, 200},          //
        {0.f, 1.f, {1.f}, 192},           // 256 x 0.75: above the particle's own alpha
        {1.f, 0.f, {1.f}, 64},            //
        {0.5f, 0.f, {0.5f, 1.99f}, 254},  // 254.72, just before the fade in ends
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "in " << c.in << ", out " << c.out << ", age " << c.ages.back());
        ParticleSystem fresh(nullptr);
        UniversalEmitter& e = fresh.addEmitter();
        e.setParticleLifetime(sf::seconds(4.f));
        e.setParticleColor(sf::Color(10, 20, 30, 200));
        fresh.addFadeAffector(c.in, c.out);
        fresh.burst(1);
        float age = 0.f;
        for (float next : c.ages)
        {
            // For an age of 0 this is an update of no time at all, which still applies the
            // affectors.
            fresh.update(sf::seconds(next - age));
            age = next;
        }
        ASSERT_EQ(fresh.particleCount(), 1u);
        EXPECT_EQ(fresh.particleColor(0), sf::Color(10, 20, 30, c.alpha));
        // The faded colour must also reach all four corners of the quad that is drawn.
        const std::vector<sf::Vertex>& vertices = fresh.prepareVertices();
        ASSERT_EQ(vertices.size(), 4u);
        for (const sf::Vertex& vertex : vertices)
            EXPECT_EQ(vertex.color, fresh.particleColor(0));
    }
}

TEST_F(ParticleSystemTest, OfTwoFadesTheLaterSetsTheAlphaWhereBothApply)
{
    emitter.setParticleLifetime(sf::seconds(4.f));
    system.addFadeAffector(0.5f, 0.f);
    system.addFadeAffector(0.f, 0.75f);
    system.burst(1);
    // The second value, 213.33, replaces the first, 192, and is cut to 213. Multiplying the two
    // fades would give about 160.
    advance(1.5f); // 256 x 0.75 from the first, then 256 x 0.625 / 0.75 from the second
    EXPECT_EQ(system.particleColor(0).a, 213);
}

TEST(UniversalEmitterDeathTest, ANegativeRateIsAProgrammingError)
{
    ParticleSystem system(nullptr);
    // The emitter is added in the child process that dies, so the system here gets none.
    EXPECT_DEATH(system.addEmitter().setEmissionRate(-1.f), "particlesPerSecond >= 0");
}
