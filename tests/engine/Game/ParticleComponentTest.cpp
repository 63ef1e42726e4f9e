/*
 * Checks the particle component from prefab text to queued drawable. The fixture writes each
 * "particle" block into a prefab file, spawns an entity from it and looks at the resulting
 * emitter, particles and reports. One group of tests covers valid blocks with their defaults and
 * limits, a parameterised one feeds in malformed blocks and then updates and draws the entity, and
 * the last covers ParticleEntity, which wraps the component for effects placed from code. Time
 * moves only when a test advances the manual clock or passes a time to the system itself.
 */
#include "support/AssetFiles.hpp"
#include "support/PrefabFiles.hpp"
#include "support/WorldFixture.hpp"

#include <kobal/Game/Components/ParticleComponent.hpp>
#include <kobal/Game/Components/Transform.hpp>
#include <kobal/Game/DrawBatch.hpp>
#include <kobal/Game/ParticleEntity.hpp>
#include <kobal/Game/PrefabLoader.hpp>
#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/Random.hpp>

#include <SFML/Graphics/RenderTexture.hpp>

#include <gtest/gtest.h>

#include <cmath>

using kb::Distribution;
using kb::ParticleComponent;

namespace
{
class ParticleComponentTest : public test::WorldFixture
{
protected:
    ParticleComponentTest()
    {
        // A fixed seed makes the random speeds, rotations and lifetimes the same in every run.
        kb::reseedRandom(5);
        test::writeImage(prefabs.folder.file("spark.png"), 8, 8, sf::Color::White);
        kb::AssetManager::loadTexture("spark", prefabs.folder.file("spark.png"), false);
    }
    ~ParticleComponentTest() override
    {
        // The entities go first, so that no particle system is left using a texture when the
        // assets are released.
        kb::World::shutdown();
        kb::AssetManager::releaseAll();
    }

    // Numbers the files p1.kbl, p2.kbl and so on, so that several spawns in one test do not share
    // a file. `extra` is pasted in directly before the "components" key, so a non-empty value has
    // to end with a comma.
    kb::Entity* spawnEntity(const std::string& particle, const std::string& extra = "")
    {
        return prefabs.spawn("p" + std::to_string(++m_files) + ".kbl",
                             R"({)" + extra + R"("components": {"particle": )" + particle + "}}");
    }

    // Dereferences the component without a check, so it suits only blocks that are sure to produce
    // one. Tests with broken blocks use spawnEntity() instead.
    ParticleComponent& spawn(const std::string& particle)
    {
        return *spawnEntity(particle)->getComponent<ParticleComponent>();
    }

    static kb::UniversalEmitter& emitter(ParticleComponent& particles)
    {
        return particles.getSystem()->emitter(0);
    }

    // A burst of one particle, to read what the emitter gives.
    static std::size_t burstOne(ParticleComponent& particles)
    {
        // With the old particles gone, the count is just what this burst gave, and index 0 is the
        // new particle.
        particles.getSystem()->clearParticles();
        particles.getSystem()->burst(1);
        return particles.getSystem()->particleCount();
    }

    test::PrefabFiles prefabs;

private:
    int m_files = 0;
};
} // namespace

TEST_F(ParticleComponentTest, ABlockWithOnlyATextureGivesTheDefaultEffect)
{
    ParticleComponent& particles = spawn(R"({"texture": "spark"})");
    kb::UniversalEmitter& defaults = emitter(particles);
    EXPECT_FLOAT_EQ(defaults.emissionRate(), 10.f);
    EXPECT_EQ(defaults.particleLifetime().a(), sf::seconds(3.f));
    EXPECT_EQ(particles.getBlendMode(), sf::BlendAlpha);
    // Speed and rotation are drawn at random, so one particle would prove little; fifty are
    // checked against the limits. The extra 0.001 on the speed allows for rounding in hypot.
    for (int i = 0; i < 50; ++i)
    {
        ASSERT_EQ(burstOne(particles), 1u);
        const sf::Vector2f v = particles.getSystem()->particleVelocity(0);
        EXPECT_LE(std::hypot(v.x, v.y), 350.001f);
        const float rotation = particles.getSystem()->particleRotation(0);
        EXPECT_TRUE(rotation >= 0.f && rotation <= 360.f);
    }
    particles.getSystem()->clearParticles();
    // One second at the default rate of 10 per second gives 10 particles, and the default lifetime
    // of 3 seconds means none has died yet.
    particles.getSystem()->update(sf::seconds(1.f));
    EXPECT_EQ(particles.getSystem()->particleCount(), 10u);
    EXPECT_TRUE(reports.all().empty());
}

TEST_F(ParticleComponentTest, LifetimeForms)
{
    // Each row pairs a lifetime as written in the prefab with the distribution it must give and
    // whether it must be reported. A single number and a list of one both give a constant, two
    // rising numbers give a range, and an empty, overlong or reversed list falls back to the
    // default of 3 seconds with a report.
    const struct
    {
        const char* lifetime;
        Distribution<sf::Time>::Kind kind;
        sf::Time a, b;
        bool reported;
    } cases[] = {
        {"[0.5, 1.5]", Distribution<sf::Time>::Kind::Uniform, sf::seconds(0.5f), sf::seconds(1.5f), false},
        {"2", Distribution<sf::Time>::Kind::Constant, sf::seconds(2.f), sf::seconds(2.f), false},
        {"[2]", Distribution<sf::Time>::Kind::Constant, sf::seconds(2.f), sf::seconds(2.f), false},
        {"[]", Distribution<sf::Time>::Kind::Constant, sf::seconds(3.f), sf::seconds(3.f), true},
        {"[1, 2, 3]", Distribution<sf::Time>::Kind::Constant, sf::seconds(3.f), sf::seconds(3.f), true},
        {"[2, 1]", Distribution<sf::Time>::Kind::Constant, sf::seconds(3.f), sf::seconds(3.f), true},
        // Beyond what a time can hold: a day at most, never a negative end that breaks the range.
        {"[0, 3e38]", Distribution<sf::Time>::Kind::Uniform, sf::Time::Zero, sf::seconds(86400.f), false},
        {"3e38", Distribution<sf::Time>::Kind::Constant, sf::seconds(86400.f), sf::seconds(86400.f), false},
    };
    for (const auto& c : cases)
    {
        // Reports pile up over the rows, so each row compares against the count just before its
        // own spawn.
        const std::size_t before = reports.all().size();
        ParticleComponent& particles =
            spawn(std::string(R"({"texture": "spark", "lifetime": )") + c.lifetime + "}");
        const Distribution<sf::Time>& lifetime = emitter(particles).particleLifetime();
        EXPECT_EQ(lifetime.kind(), c.kind) << c.lifetime;
        EXPECT_EQ(lifetime.a(), c.a) << c.lifetime;
        EXPECT_EQ(lifetime.b(), c.b) << c.lifetime;
        EXPECT_EQ(reports.all().size() > before, c.reported) << c.lifetime;
    }
    // Three rows must report, but this text is expected only twice: not every rejected list is
    // reported in the same words.
    EXPECT_EQ(reports.count("Invalid particle lifetime value in prefab."), 2u);
}

TEST_F(ParticleComponentTest, VelocityGoesUpOnScreen)
{
    ParticleComponent& particles = spawn(R"({"texture": "spark", "velocity": [0, 100]})");
    burstOne(particles);
    // Prefabs count y upwards while SFML's y grows downwards, so 100 up becomes -100.
    EXPECT_EQ(particles.getSystem()->particleVelocity(0), sf::Vector2f(0.f, -100.f));
}

TEST_F(ParticleComponentTest, TheScaleAffectorStopsAtZero)
{
    // The scale starts at 1 and loses 1 per second: 0.5 is left after half a second. The twenty
    // steps of 0.1 seconds that follow would take it to -1.5 if it did not stop at zero. The
    // lifetime of 10 seconds keeps the particle alive for the whole 2.5 seconds.
    ParticleComponent& particles =
        spawn(R"({"texture": "spark", "lifetime": 10, "affectors": {"scale": [-1, -1]}})");
    burstOne(particles);
    particles.getSystem()->update(sf::seconds(0.5f));
    EXPECT_NEAR(particles.getSystem()->particleScale(0).x, 0.5f, 1e-5f);
    for (int i = 0; i < 20; ++i)
        particles.getSystem()->update(sf::seconds(0.1f));
    EXPECT_EQ(particles.getSystem()->particleScale(0), sf::Vector2f(0.f, 0.f));
}

TEST_F(ParticleComponentTest, PrewarmRunsOneLifetimeIn16MillisecondSteps)
{
    // 62 steps of 16 ms at 100 per second emit 99 particles (99.2); a 63rd step would make 100.
    ParticleComponent& warm =
        spawn(R"({"texture": "spark", "emissionrate": 100, "lifetime": 1, "prewarm": true})");
    EXPECT_EQ(warm.getSystem()->particleCount(), 99u);
    // Apart from the lifetime range the block is the same as above, yet prewarming leaves the
    // system empty: it runs only for a constant lifetime.
    ParticleComponent& ranged =
        spawn(R"({"texture": "spark", "emissionrate": 100, "lifetime": [1, 2], "prewarm": true})");
    EXPECT_EQ(ranged.getSystem()->particleCount(), 0u);
}

TEST_F(ParticleComponentTest, ColourAndBlendMode)
{
    // A colour without a fourth number gets full alpha. The blend mode name is case-sensitive:
    // "Additive" is not recognised and leaves alpha blending in place.
    const struct
    {
        const char* block;
        sf::Color color;
        sf::BlendMode blend;
    } cases[] = {
        {R"({"texture": "spark", "color": [255, 0, 0]})", sf::Color(255, 0, 0, 255), sf::BlendAlpha},
        {R"({"texture": "spark", "color": [255, 0, 0, 128]})", sf::Color(255, 0, 0, 128), sf::BlendAlpha},
        {R"({"texture": "spark", "blendmode": "additive"})", sf::Color::Black, sf::BlendAdd},
        {R"({"texture": "spark", "blendmode": "Additive"})", sf::Color::Black, sf::BlendAlpha},
    };
    for (const auto& c : cases)
    {
        ParticleComponent& particles = spawn(c.block);
        EXPECT_EQ(particles.getColor(), c.color) << c.block;
        EXPECT_EQ(particles.getBlendMode(), c.blend) << c.block;
        // In the rows without a "color" key, black is only what getColor() returns for the
        // component, so the particle's own colour is compared just for rows that set one.
        if (c.color != sf::Color::Black)
        {
            burstOne(particles);
            EXPECT_EQ(particles.getSystem()->particleColor(0), c.color) << c.block;
        }
    }
}

TEST_F(ParticleComponentTest, TheEmitterSitsOnTheEntityWithYMirroredWithoutAParent)
{
    ParticleComponent& particles = spawn(R"({"texture": "spark"})");
    particles.getEntity()->getComponent<kb::Transform>()->m_position = {100.f, -50.f};
    // No update runs in this test, so the emitter is moved by hand. The transform's y of -50 turns
    // into 50 on screen.
    particles.placeEmitter();
    EXPECT_EQ(emitter(particles).particlePosition().a(), sf::Vector2f(100.f, 50.f));
}

TEST_F(ParticleComponentTest, TheSystemIsQueuedAsOneDrawableWithItsShaderAndBlendMode)
{
    ParticleComponent& particles = spawn(R"({"texture": "spark", "blendmode": "additive"})");
    // A depth other than the entity default of 1000 shows that the record takes its depth from the
    // entity.
    particles.getEntity()->m_depth = 1500;
    kb::DrawBatch::clear();
    // The target is never created, because draw() is expected to queue the system and not to
    // render it.
    sf::RenderTexture unused;
    particles.draw(unused);
    ASSERT_EQ(kb::DrawBatch::size(), 1u);
    EXPECT_EQ(kb::DrawBatch::record(0).drawable, particles.getSystem());
    EXPECT_EQ(kb::DrawBatch::record(0).depth, 1500);
    EXPECT_EQ(kb::DrawBatch::record(0).blendMode, sf::BlendAdd);
}

TEST_F(ParticleComponentTest, TheClockStandsStillWhilePaused)
{
    ParticleComponent& particles = spawn(R"({"texture": "spark", "emissionrate": 10})");
    particles.update();
    kb::PausableClock::pauseAll();
    // At 10 particles per second these 5 seconds would give 50 if the pause were counted. The
    // count stays 0 until one more second passes after the resume, which gives 10.
    test::ManualTime::advanceSeconds(5.f);
    kb::PausableClock::resumeAll();
    particles.update();
    EXPECT_EQ(particles.getSystem()->particleCount(), 0u);
    test::ManualTime::advanceSeconds(1.f);
    particles.update();
    EXPECT_EQ(particles.getSystem()->particleCount(), 10u);
}

// One malformed block. `name` becomes part of the test's name, so it must be unique and made of
// characters GoogleTest accepts there. `reported` is a piece of the expected report; when it is
// empty, the report check is skipped.
struct MalformedParticles
{
    const char* name;
    const char* block;
    const char* reported;
};

class MalformedParticleTest : public ParticleComponentTest,
                              public ::testing::WithParamInterface<MalformedParticles>
{
};

TEST_P(MalformedParticleTest, IsReportedAndNeverCrashes)
{
    kb::Entity* entity = spawnEntity(GetParam().block);
    if (*GetParam().reported) // values that are only clamped are not reported
    {
        EXPECT_GE(reports.count(GetParam().reported), 1u)
            << (reports.all().empty() ? "" : reports.all()[0].text);
    }
    // The particles a prewarm leaves measure its work: whatever the block, loading stays quick.
    const ParticleComponent* particles = entity->getComponent<ParticleComponent>();
    // A malformed block may leave the entity without the component, or the component without a
    // system, so both are checked before the count is read.
    if (particles && particles->getSystem())
    {
        EXPECT_LE(particles->getSystem()->particleCount(), ParticleComponent::MaxPrewarmParticles);
    }
    // Half a second of updates carries odd values past the loader into the emitter and the
    // affectors, where they would do their damage.
    for (int i = 0; i < 5; ++i)
    {
        test::ManualTime::advanceSeconds(0.1f);
        kb::World::update();
    }
    // Drawing the entity only fills the queue, so the flush is needed to render it for real.
    // Clearing first keeps records from elsewhere out of this draw.
    kb::DrawBatch::clear();
    sf::RenderTexture target;
    target.create(4, 4);
    target.draw(*entity);
    kb::DrawBatch::flush(target);
}

// The blocks cover wrong types, lists of the wrong length, reversed or impossible ranges and
// extreme numbers. In FadeOutOfRange each value is below 1 but together they make 1.3.
// PrewarmBeyondBudget asks for 100000 particles in its one second of prewarming, which must be
// reported and held to MaxPrewarmParticles.
INSTANTIATE_TEST_SUITE_P(
    Blocks, MalformedParticleTest,
    ::testing::Values(
        MalformedParticles{"MissingTexture", R"({"texture": "nothing"})",
                           "Prefab particle texture 'nothing' could not be retrieved."},
        MalformedParticles{"NoTexture", R"({"lifetime": 2})", "could not be retrieved."},
        MalformedParticles{"RateText", R"({"texture": "spark", "emissionrate": "lots"})",
                           "'particle/emissionrate'"},
        MalformedParticles{"RotationObject", R"({"texture": "spark", "rotation": {}})",
                           "Invalid particle rotation value in prefab."},
        MalformedParticles{"ScaleNull", R"({"texture": "spark", "scale": null})",
                           "Invalid particle scale value in prefab."},
        MalformedParticles{"SpeedReversed", R"({"texture": "spark", "rotationspeed": [5, -5]})",
                           "Invalid particle rotation speed range"},
        MalformedParticles{"FadeOutOfRange", R"({"texture": "spark", "affectors": {"fade": [0.7, 0.6]}})",
                           "Invalid particle fade"},
        MalformedParticles{"FadeNegative", R"({"texture": "spark", "affectors": {"fade": [-1, 0]}})",
                           "Invalid particle fade"},
        MalformedParticles{"AffectorsArray", R"({"texture": "spark", "affectors": [1, 2]})",
                           "'particle/affectors'"},
        MalformedParticles{"ForceText", R"({"texture": "spark", "affectors": {"force": "down"}})",
                           "'particle/affectors/force'"},
        MalformedParticles{"VelocityShort", R"({"texture": "spark", "velocity": [1]})",
                           "'particle/velocity'"},
        MalformedParticles{"ColorLong", R"({"texture": "spark", "color": [1, 2, 3, 4, 5]})",
                           "'particle/color'"},
        MalformedParticles{"ColorBeyondEveryInteger",
                           R"({"texture": "spark", "color": [121, 10324568879994270060, 120]})",
                           "'particle/color'"},
        MalformedParticles{"ColorHugeWholeDecimal", R"({"texture": "spark", "color": [1e30, 0, 0]})",
                           "'particle/color'"},
        MalformedParticles{"ColorFraction", R"({"texture": "spark", "color": [0.5, 0, 0]})",
                           "'particle/color'"},
        MalformedParticles{"ShaderNumber", R"({"texture": "spark", "shader": 5})", "'particle/shader'"},
        MalformedParticles{"HugeRate", R"({"texture": "spark", "emissionrate": 1e30, "lifetime": 0.01})", ""},
        MalformedParticles{"HugePrewarm", R"({"texture": "spark", "lifetime": 1e9, "prewarm": true,
                                            "emissionrate": 0})",
                           ""},
        MalformedParticles{"PrewarmBeyondBudget",
                           R"({"texture": "spark", "emissionrate": 100000, "lifetime": 1, "prewarm": true})",
                           "'particle/prewarm'"},
        MalformedParticles{"PrewarmAtBothCaps",
                           R"({"texture": "spark", "emissionrate": 1e30, "lifetime": 60, "prewarm": true})",
                           "'particle/prewarm'"}),
    [](const auto& info) { return std::string(info.param.name); });

class ParticleEntityTest : public ParticleComponentTest
{
protected:
    // Unlike spawnEntity(), this spawns the ParticleEntity first and then loads the prefab into
    // it, so that the entity has the derived type. The "effect" prefix and a counter of its own
    // keep its files apart from the numbered ones of the base fixture.
    kb::ParticleEntity* spawnEffect(const std::string& particle)
    {
        const std::string path = prefabs.write("effect" + std::to_string(++m_effects) + ".kbl",
                                               R"({"components": {"particle": )" + particle + "}}");
        auto* effect = kb::World::spawn<kb::ParticleEntity>();
        kb::PrefabLoader::load(path, effect);
        return effect;
    }

private:
    int m_effects = 0;
};

TEST_F(ParticleEntityTest, APositionLandsTheEmitterThereAndABurstEmitsOncePerEmitter)
{
    kb::ParticleEntity* effect = spawnEffect(R"({"texture": "spark", "emissionrate": 0})");
    effect->setPosition(300.f, 200.f); // before the first update: found on first use
    // setPosition() takes screen coordinates and stores them with y negated. Placing the emitter
    // mirrors y again, so the particle below appears at (300, 200).
    EXPECT_EQ(effect->getComponent<kb::Transform>()->m_position, sf::Vector2f(300.f, -200.f));

    kb::ParticleSystem& system = *effect->component()->getSystem();
    // A second emitter at another place makes two particles the right answer for one emitOnce().
    // The emission rate of 0 rules out particles from any other source.
    system.addEmitter().setParticlePosition(kb::distributions::constant(sf::Vector2f(1.f, 1.f)));
    effect->emitOnce();
    ASSERT_EQ(system.particleCount(), 2u);
    EXPECT_EQ(system.particlePosition(0), sf::Vector2f(300.f, 200.f));
}

TEST_F(ParticleEntityTest, WithoutAParticleComponentItReportsOnceAndDoesNothing)
{
    // The prefab has a transform but no particle block, so every call below finds no component to
    // work on.
    const std::string path = prefabs.write("plain.kbl", R"({"components": {"transform": {}}})");
    auto* effect = kb::World::spawn<kb::ParticleEntity>();
    kb::PrefabLoader::load(path, effect);
    effect->setPosition(1.f, 2.f);
    effect->emitOnce();
    effect->setParticleColor(sf::Color::Red);
    kb::World::update();
    // Three setters and an update run without the component, but the lack of it is reported a
    // single time and not once per call.
    EXPECT_EQ(reports.count("has no particle component"), 1u);
}
