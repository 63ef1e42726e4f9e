/*
 * Kills enemies with one huge hit and reads what the death left in the shared particle systems,
 * the camera shake and the World. These are global and outlive a case, so each test clears the
 * ones it reads after the enemy's own steps and right before the hit. Light, debris and shake are
 * checked straight after takeDamage, before another step can move or age them. The explosion is
 * looked up one step later, because a spawned entity joins the World only then.
 */
#include "Effects/ExplosionEffect.hpp"
#include "Enemies/EnemyBasic.hpp"
#include "Enemies/EnemyHeavy.hpp"
#include "Enemies/EnemyHugger.hpp"
#include "Enemies/EnemyLeech.hpp"
#include "Enemies/EnemyRotary.hpp"
#include "Player/PlayerEntity.hpp"
#include "Shared/GameGlobals.hpp"
#include "support/ArenaFixture.hpp"

#include <kobal/Game/Components/ParticleComponent.hpp>
#include <kobal/Game/Components/Transform.hpp>
#include <kobal/Game/ParticleEntity.hpp>
#include <kobal/System/Camera.hpp>
#include <kobal/System/Math.hpp>

#include <cmath>
#include <optional>

namespace
{
struct Range
{
    // Both ends count as inside: the checks use GE and LE.
    float low, high;
};

class EnemyDeathTest : public test::ArenaFixture
{
protected:
    void SetUp() override { untilPlaying(); }

    static kb::ParticleSystem& system(kb::ParticleEntity* entity)
    {
        return *entity->component()->getSystem();
    }
    static kb::ParticleSystem& impacts() { return system(GameGlobals::get()->m_impactParticles.get()); }
    static kb::ParticleSystem& fragments() { return system(GameGlobals::get()->m_impactBitsParticles.get()); }

    // Explosions of earlier cases may still be alive, so the one with the highest serial is taken
    // as the latest. Null when there is none.
    static const ExplosionEffect* newestExplosion()
    {
        const ExplosionEffect* newest = nullptr;
        for (const auto& entity : kb::World::getEntities())
            if (const auto* explosion = dynamic_cast<const ExplosionEffect*>(entity.get()))
                if (!newest || explosion->serial() > newest->serial())
                    newest = explosion;
        return newest;
    }
};

// Gives every kind the same function type, so that the case tables can hold plain pointers to it.
template <typename T>
EnemyEntityBase* spawnKind()
{
    return kb::World::spawn<T>();
}

// Each kind's death: a burst of light in its colour, an explosion of its size, debris thrown along the
// killing hit, and a shake of the view.
TEST_F(EnemyDeathTest, EachKindDiesWithItsOwnLightExplosionDebrisAndShake)
{
    const sf::Color Marked(1, 2, 3, 255); // what the debris keeps where a kind sets no colour
    // Far outside the 0.08 to 0.12 that some kinds set, so a scale left untouched can't be
    // mistaken for one of theirs.
    const float MarkedScale = 5.f;
    struct Case
    {
        const char* kind;
        EnemyEntityBase* (*spawn)();
        sf::Color impactColor;
        Range impactScale, explosionScale;
        // Empty means that the kind leaves the shared setting alone, so its debris must still
        // carry the marked colour or scale.
        std::optional<sf::Color> fragmentColor;
        std::optional<Range> fragmentScale;
        int fewest, most;
        // Measured to either side of the hit: 30 allows a cone of 60 degrees in all.
        float widestSpreadDegrees;
        float shake;
    };
    const sf::Color Pink(250, 120, 250, 255), Ember(255, 100, 40, 255), Amber(255, 190, 20, 255);
    const Case cases[] = {
        {"basic", spawnKind<EnemyBasic>, Pink, {2.2f, 2.6f}, {1.1f, 1.6f}, Ember, {}, 20, 40, 30.f, 1.5f},
        {"heavy", spawnKind<EnemyHeavy>, Pink, {2.2f, 2.6f}, {1.1f, 1.6f}, Ember, {}, 20, 40, 30.f, 1.5f},
        {"leech",
         spawnKind<EnemyLeech>,
         {255, 80, 80, 255},
         {1.2f, 1.8f},
         {1.3f, 1.9f},
         sf::Color(255, 90, 90, 255),
         Range{0.08f, 0.12f},
         10,
         20,
         80.f,
         1.f},
        {"rotary",
         spawnKind<EnemyRotary>,
         {153, 230, 255, 255},
         {2.4f, 2.6f},
         {1.4f, 1.9f},
         {},
         {},
         40,
         40,
         90.f,
         2.5f},
        {"hugger",
         spawnKind<EnemyHugger>,
         Amber,
         {2.2f, 2.8f},
         {1.3f, 1.9f},
         Amber,
         Range{0.08f, 0.12f},
         30,
         40,
         80.f,
         1.f},
    };
    // About 34 degrees, more than the narrowest spread of 30, so debris thrown straight along the
    // x axis instead of along the hit would fail there.
    const float hitAngle = 0.6f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        EnemyEntityBase* enemy = c.spawn();
        test::placeAt(*enemy, 3000.f, 0.f);
        // The enemy joins the World here. Clearing comes afterwards, so that whatever it emits in
        // this step, such as a trail, isn't counted as debris.
        step();
        impacts().clearParticles();
        fragments().clearParticles();
        kb::ParticleEntity* bits = GameGlobals::get()->m_impactBitsParticles.get();
        // Set anew for each case, since the emitter keeps its last values: the rotary sets no
        // colour and would otherwise show the leech's.
        bits->setParticleColor(Marked);
        bits->setParticleScale(MarkedScale, MarkedScale);
        kb::Camera::shake = 0.f;

        DamageReport hit;
        hit.source = &player();
        hit.damage = 100000.f;
        hit.angle = hitAngle;
        ASSERT_TRUE(enemy->takeDamage(hit));

        ASSERT_EQ(impacts().particleCount(), 1u) << "one burst of light";
        EXPECT_EQ(impacts().particleColor(0), c.impactColor);
        EXPECT_GE(impacts().particleScale(0).x, c.impactScale.low);
        EXPECT_LE(impacts().particleScale(0).x, c.impactScale.high);

        const kb::ParticleSystem& debris = fragments();
        EXPECT_GE(static_cast<int>(debris.particleCount()), c.fewest);
        EXPECT_LE(static_cast<int>(debris.particleCount()), c.most);
        for (std::size_t i = 0; i < debris.particleCount(); ++i)
        {
            const sf::Vector2f velocity = debris.particleVelocity(i);
            const float speed = kb::math::length(velocity);
            // The 0.1 percent of slack absorbs the rounding from rebuilding a speed out of its two
            // components.
            EXPECT_GE(speed, 150.f * 0.999f);
            EXPECT_LE(speed, 750.f * 1.001f);
            // Wrapping keeps the difference from being a full turn too large: a heading of -3.0
            // less 0.6 gives -3.6, which is really 2.68.
            const float off = kb::math::wrapRadians(std::atan2(velocity.y, velocity.x) - hitAngle);
            EXPECT_LE(std::abs(kb::math::toDegrees(off)), c.widestSpreadDegrees + 0.01f) << "along the hit";
            EXPECT_EQ(debris.particleColor(i), c.fragmentColor.value_or(Marked));
            const float scale = debris.particleScale(i).x;
            // Without a range both bounds become the marked scale, so the value must be exactly 5.
            EXPECT_GE(scale, c.fragmentScale ? c.fragmentScale->low : MarkedScale);
            EXPECT_LE(scale, c.fragmentScale ? c.fragmentScale->high : MarkedScale);
        }
        // For the basic enemy this is 0.4 * 1.5 = 0.6, counted from the zero set before the hit.
        EXPECT_FLOAT_EQ(kb::Camera::shake, 0.4f * c.shake);

        step(); // the explosion joins the World, still at its first size
        const ExplosionEffect* explosion = newestExplosion();
        ASSERT_NE(explosion, nullptr);
        const float size = explosion->getComponent<kb::Transform>()->m_scale.x;
        EXPECT_GE(size, c.explosionScale.low);
        EXPECT_LE(size, c.explosionScale.high);
    }
}

// Hugger and leech trails move the shared debris every update, wherever those ships are.
TEST_F(EnemyDeathTest, TheTurretsDebrisBurstsAtTheTurretWhileTrailsFarAwayMoveTheSharedDebris)
{
    struct Case
    {
        const char* trail;
        EnemyEntityBase* (*spawn)();
    };
    const Case cases[] = {{"hugger", spawnKind<EnemyHugger>}, {"leech", spawnKind<EnemyLeech>}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.trail);
        auto* rotary = spawnAt<EnemyRotary>(700.f, 0.f);
        EnemyEntityBase* trailer = c.spawn();
        // Half a second of trailing, with the ship put back before each step because it would
        // otherwise fly off.
        for (int i = 0; i < 30; ++i)
        {
            test::placeAt(*trailer, -2500.f, 0.f); // held far away, still trailing
            step();
        }
        // Read after the last step, so it is where the turret stands when it is hit.
        const sf::Vector2f turret = rotary->worldPosition();
        // They start 3200 px apart; the limit leaves the turret room to move while still telling
        // the two places apart.
        ASSERT_GT(kb::math::length(trailer->worldPosition() - turret), 2000.f);
        // Removes the trail's particles but doesn't put the shared emitter back at the turret,
        // which is the situation under test.
        fragments().clearParticles();

        DamageReport hit;
        hit.source = &player();
        hit.damage = 100000.f;
        ASSERT_TRUE(rotary->takeDamage(hit));
        const kb::ParticleSystem& debris = fragments();
        ASSERT_EQ(debris.particleCount(), 40u);
        std::size_t atTurret = 0;
        for (std::size_t i = 0; i < debris.particleCount(); ++i)
            atTurret += kb::math::length(debris.particlePosition(i) - turret) < 0.5f;
        EXPECT_EQ(atTurret, 40u) << "the first left from (" << debris.particlePosition(0).x << ", "
                                 << debris.particlePosition(0).y << "), the turret is at (" << turret.x
                                 << ", " << turret.y << ")";
        // Each case keeps a single trailing ship, so a failure belongs to the kind named in the
        // trace.
        trailer->destroy();
        step();
    }
}

TEST_F(EnemyDeathTest, ALatchedHuggerDiesInABiggerBurstOfLight)
{
    auto* hugger = spawnAt<EnemyHugger>(100.f, 0.f);
    step();
    // With the step above, the hugger gets at most four updates to latch on.
    for (int i = 0; i < 3 && !hugger->m_latched; ++i)
        step();
    ASSERT_TRUE(hugger->m_latched) << "within 255 px of the ship";
    impacts().clearParticles();
    DamageReport hit;
    hit.source = &player();
    hit.damage = 100000.f;
    ASSERT_TRUE(hugger->takeDamage(hit));
    ASSERT_EQ(impacts().particleCount(), 1u);
    // The whole range lies above the 2.2 to 2.8 of a hugger that dies unlatched, so the two bursts
    // can't be confused.
    EXPECT_GE(impacts().particleScale(0).x, 3.8f);
    EXPECT_LE(impacts().particleScale(0).x, 4.5f);
}
} // namespace
