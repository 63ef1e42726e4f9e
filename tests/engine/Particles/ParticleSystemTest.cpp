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
    void advance(float seconds, int steps = 1)
    {
        for (int i = 0; i < steps; ++i)
            system.update(sf::seconds(seconds));
    }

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
        e.setParticleLifetime(sf::seconds(100.f));
        e.setEmissionRate(c.rate);
        for (int i = 0; i < c.steps; ++i)
            fresh.update(sf::seconds(c.step));
        EXPECT_EQ(fresh.particleCount(), c.expected);
    }
}

TEST_F(ParticleSystemTest, BurstMakesEveryEmitterAddTheCount)
{
    emitter.setParticlePosition(sf::Vector2f(1.f, 0.f));
    system.addEmitter().setParticlePosition(sf::Vector2f(2.f, 0.f));
    system.burst(7);
    system.burst(0);
    ASSERT_EQ(system.particleCount(), 14u);
    int fromFirst = 0;
    for (std::size_t i = 0; i < system.particleCount(); ++i)
        fromFirst += system.particlePosition(i).x == 1.f;
    EXPECT_EQ(fromFirst, 7);
}

TEST_F(ParticleSystemTest, EachPropertyComesFromItsOwnDistribution)
{
    emitter.setParticleLifetime(sf::seconds(13.f));
    emitter.setParticlePosition(sf::Vector2f(1.f, 2.f));
    emitter.setParticleVelocity(sf::Vector2f(3.f, 4.f));
    emitter.setParticleRotation(5.f);
    emitter.setParticleRotationSpeed(6.f);
    emitter.setParticleScale(sf::Vector2f(7.f, 8.f));
    emitter.setParticleColor(sf::Color(9, 10, 11, 12));
    system.burst(1);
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
        system.burst(1);
    }
    const auto survivorsAfter = [&](float elapsed)
    {
        std::vector<float> lives;
        for (std::size_t i = 0; i < system.particleCount(); ++i)
        {
            const float life = system.particleTotalLifetime(i).asSeconds();
            lives.push_back(life);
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
    advance(0.5f, 2);
    EXPECT_EQ(survivorsAfter(2.f), (std::vector<float>{3.f, 4.f, 5.f}));
    advance(0.5f, 6);
    EXPECT_TRUE(survivorsAfter(5.f).empty());
}

TEST_F(ParticleSystemTest, AParticleIsNeitherAgedNorMovedByTheUpdateThatEmitsIt)
{
    emitter.setEmissionRate(1.f);
    emitter.setParticleVelocity(sf::Vector2f(5.f, 0.f));
    advance(1.f);
    ASSERT_EQ(system.particleCount(), 1u);
    EXPECT_EQ(system.particlePosition(0), sf::Vector2f());

    advance(1.f); // the first one dies at its lifetime of 1 s as the next one appears
    ASSERT_EQ(system.particleCount(), 1u);
    EXPECT_EQ(system.particlePosition(0), sf::Vector2f());
}

TEST_F(ParticleSystemTest, ForcesAccelerateAfterTheMoveAndRotationFollowsItsSpeed)
{
    emitter.setParticleLifetime(sf::seconds(10.f));
    emitter.setParticleVelocity(sf::Vector2f(10.f, 0.f));
    emitter.setParticleRotationSpeed(90.f);
    system.addForceAffector({0.f, 20.f});
    system.addForceAffector({4.f, 0.f});
    system.burst(1);

    advance(0.5f);
    EXPECT_EQ(system.particlePosition(0), sf::Vector2f(5.f, 0.f));
    EXPECT_EQ(system.particleVelocity(0), sf::Vector2f(12.f, 10.f));
    advance(0.5f);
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
            ASSERT_GE(fresh.particleScale(0).x, 0.f);
            ASSERT_GE(fresh.particleScale(0).y, 0.f);
        }
        EXPECT_EQ(fresh.particleScale(0), c.expected);
    }
}

TEST_F(ParticleSystemTest, FadeRisesOverTheFirstPartOfLifeAndFallsOverTheLast)
{
    struct Case
    {
        float in, out;
        float age;
        sf::Uint8 alpha; // of a particle whose own alpha is 200, living 4 s
    };
    const Case cases[] = {
        {0.25f, 0.5f, 0.f, 0},   {0.25f, 0.5f, 0.5f, 100}, {0.25f, 0.5f, 1.f, 200},
        {0.25f, 0.5f, 2.f, 200}, {0.25f, 0.5f, 3.f, 100},  {0.25f, 0.5f, 3.5f, 50},
        {0.f, 0.f, 0.f, 200},    {0.f, 0.f, 3.5f, 200}, // no fade at all, and no division by zero
        {0.f, 1.f, 1.f, 150},    {1.f, 0.f, 1.f, 50},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "in " << c.in << ", out " << c.out << ", age " << c.age);
        ParticleSystem fresh(nullptr);
        UniversalEmitter& e = fresh.addEmitter();
        e.setParticleLifetime(sf::seconds(4.f));
        e.setParticleColor(sf::Color(255, 255, 255, 200));
        fresh.addFadeAffector(c.in, c.out);
        fresh.burst(1);
        fresh.update(sf::seconds(c.age));
        const std::vector<sf::Vertex>& vertices = fresh.prepareVertices();
        ASSERT_EQ(vertices.size(), 4u);
        for (const sf::Vertex& vertex : vertices)
            EXPECT_EQ(vertex.color.a, c.alpha);
        EXPECT_EQ(fresh.particleColor(0).a, 200) << "fading changes only what is drawn";
    }
}

TEST(UniversalEmitterDeathTest, ANegativeRateIsAProgrammingError)
{
    ParticleSystem system(nullptr);
    EXPECT_DEATH(system.addEmitter().setEmissionRate(-1.f), "particlesPerSecond >= 0");
}
