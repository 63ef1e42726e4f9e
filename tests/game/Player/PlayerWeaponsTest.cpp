/*
 * Exercises the ship's cannon, its bolts, the charge and the lash by feeding simulated mouse and
 * key input and stepping the world by hand. A test puts the player into a stance with chosen
 * energy or flux, spawns target enemies where distance or angle decides the outcome, steps the
 * arena, then reads state and damage. Input takes effect only when a step runs, so a press needs a
 * step before its release. Table-driven tests reuse one world and clear up or wait between cases.
 */
#include "Player/PlayerBullet.hpp"
#include "Player/PlayerCharge.hpp"
#include "Player/PlayerEntity.hpp"
#include "Player/PlayerLash.hpp"
#include "support/ArenaFixture.hpp"
#include "support/PlayerProbes.hpp"
#include "support/TargetEnemy.hpp"

#include <kobal/Game/Components/Animation.hpp>
#include <kobal/Game/Components/Transform.hpp>
#include <kobal/System/Math.hpp>

#include <cmath>
#include <vector>

using test::scaleOf;
using test::velocityOf;

namespace
{
class PlayerWeaponsTest : public test::ArenaFixture
{
protected:
    // The aim is straight along +x, so unless a test aims elsewhere, shots and dashes leave the
    // origin in that direction and targets can be placed by plain coordinates.
    void SetUp() override
    {
        untilPlaying();
        aimAt(1000.f, 0.f);
    }

    // Takes the last bolt in the world's entity list as the newest, so it relies on that list
    // keeping spawn order. Returns null when there is no bolt.
    PlayerBullet* newestBullet() const
    {
        PlayerBullet* newest = nullptr;
        for (const auto& entity : kb::World::getEntities())
            if (auto* bullet = dynamic_cast<PlayerBullet*>(entity.get()))
                newest = bullet;
        return newest;
    }
};

/// A bolt whose impact a test can cause by hand.
class ImpactProbe : public PlayerBullet
{
public:
    using PlayerBullet::onHit;
};

TEST_F(PlayerWeaponsTest, TheCannonFiresAtTheStanceIntervalAndRedPaysForEachShot)
{
    struct Case
    {
        Stance stance;
        int shots;      // in one second of holding the button at 60 updates a second
        float shotCost; // energy
        float drain;    // passive, per second
    };
    // 80 ms is five updates, 110 ms seven.
    const Case cases[] = {{Stance::Red, 12, 10.f, 105.f}, {Stance::Green, 9, 0.f, 70.f}};
    // Held for 60 updates, Red fires on updates 1, 6, ... 56, which is 12 shots, and Green on 1,
    // 8, ... 57, which is 9.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.stance));
        player().setStance(c.stance);
        player().m_energy = 20000.f;
        player().m_flux = 0.f;
        const std::size_t before = countOf<PlayerBullet>();
        devices.pressButton(sf::Mouse::Left);
        run(1.f);
        devices.releaseButton(sf::Mouse::Left);
        // This step lets the game see the release, and it drains energy too, hence 61/60 of a
        // second below. Red therefore loses 12 x 10 + 105 x 61/60 = 226.75.
        step();
        EXPECT_EQ(countOf<PlayerBullet>() - before, static_cast<std::size_t>(c.shots));
        EXPECT_NEAR(20000.f - player().m_energy, c.shots * c.shotCost + c.drain * 61.f / 60.f, 1.f);
        // Longer than the 2.7 seconds a bolt lives, so the next case starts its count without
        // bolts that could vanish during it.
        run(3.f); // the bolts expire
    }
}

TEST_F(PlayerWeaponsTest, TheMuzzleTurnsToTheMouseAndPopsAtEachShot)
{
    aimAt(0.f, 1000.f);
    const kb::Transform& muzzle = *player().m_cannon->getComponent<kb::Transform>();
    devices.pressButton(sf::Mouse::Left);
    step();
    // The muzzle sits 65 pixels from the ship's centre along the aim, here straight along +y,
    // which is a rotation of 90 degrees.
    EXPECT_NEAR(muzzle.m_position.x, 0.f, 1e-3f);
    EXPECT_NEAR(muzzle.m_position.y, 65.f, 1e-3f);
    EXPECT_NEAR(muzzle.m_rotation, 90.f, 1e-3f);
    // Ready when the shot left: 1.1^2 of its size.
    EXPECT_NEAR(muzzle.m_scale.x, 0.95f * 1.21f, 1e-3f);
    EXPECT_NEAR(muzzle.m_scale.y, 0.55f * 1.21f, 1e-3f);
    step();
    // The share of Green's 0.11 s firing interval that has passed one update after the shot, about
    // 0.15. The scale factor is (0.15 + 0.1)^2, about 0.063, against 1.21 when fully ready.
    const float ready = (1.f / 60.f) / 0.11f;
    EXPECT_NEAR(muzzle.m_scale.x, 0.95f * (ready + 0.1f) * (ready + 0.1f), 1e-3f) << "recoils right after";
    devices.releaseButton(sf::Mouse::Left);
    step();
    EXPECT_FLOAT_EQ(muzzle.m_scale.x, 0.f) << "hidden when not firing";
}

TEST_F(PlayerWeaponsTest, TheBoltTakesTheStanceColourShrinksAcceleratesAndExpiresAfter2Point7Seconds)
{
    struct Case
    {
        Stance stance;
        sf::Color color;
    };
    const Case cases[] = {{Stance::Green, {140, 255, 50, 255}}, {Stance::Red, {255, 80, 50, 255}}};
    for (const Case& c : cases)
    {
        player().setStance(c.stance);
        clickButton(sf::Mouse::Left);
        // Held through a reference instead of a raw pointer because the bolt expires during the
        // loop, whose condition has to be able to see it gone.
        const kb::EntityRef<PlayerBullet> bolt(newestBullet());
        ASSERT_NE(bolt.get(), nullptr);
        EXPECT_EQ(bolt->components().renderer->m_color, c.color);

        // The two ages bracket the expiry: lastAliveAge is overwritten on each step the bolt
        // survives, endAge is set on the step that destroys it. One step is about 0.017 s, so the
        // end must fall within 0.02 s after the lifetime.
        float lastAliveAge = 0.f;
        float endAge = 0.f;
        while (bolt.get() && !bolt->isDestroyed())
        {
            step();
            const float age = bolt->m_ageClock.getElapsedTime().asSeconds();
            // 0.6 at launch, shrinking by 5 a second to 0.25 (reached at 0.07 s).
            EXPECT_NEAR(scaleOf(*bolt.get()), std::max(0.6f - 5.f * age, 0.25f), 1e-4f) << age;
            if (age >= 0.6f)
            {
                EXPECT_NEAR(bolt->m_speed, PlayerBullet::TopSpeed, 30.f)
                    << "at top speed after half a second";
            }
            (bolt->isDestroyed() ? endAge : lastAliveAge) = age;
        }
        EXPECT_LE(lastAliveAge, PlayerBullet::LifeSeconds);
        EXPECT_GT(endAge, PlayerBullet::LifeSeconds);
        EXPECT_LT(endAge, PlayerBullet::LifeSeconds + 0.02f);
        step();
    }
}

TEST_F(PlayerWeaponsTest, ARedBoltSplashesTheEnemiesAroundTheOneItHitButNeverABoss)
{
    struct Case
    {
        Stance stance;
        float atCentre; // splash on an enemy 0 pixels from the bolt
        float at100;    // ... and 100 pixels away
    };
    // 120 x 0.65 = 78 at the centre; 78 x (1 - (10000 / 22500)^2) = 62.6 at 100 pixels.
    const Case cases[] = {{Stance::Red, 78.f, 62.59259f}, {Stance::Green, 0.f, 0.f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.stance));
        player().setStance(c.stance);
        // The group stands 3000 pixels from the ship, and no step runs before onHit, so the
        // distances are exactly those given here.
        auto* bolt = spawnAt<ImpactProbe>(3000.f, 0.f);
        bolt->m_owner = &player();
        // At 40 pixels this enemy is well inside the splash and would take about 77.6 if the one
        // directly hit were not left out.
        auto* hit = spawnAt<test::TargetEnemy>(3040.f, 0.f);
        auto* centre = spawnAt<test::TargetEnemy>(3000.f, 0.f);
        auto* near = spawnAt<test::TargetEnemy>(3000.f, 100.f);
        // 151 pixels away, one more than the splash radius of 150 (150^2 = 22500).
        auto* beyond = spawnAt<test::TargetEnemy>(2849.f, 0.f);
        // 60 pixels away, where an ordinary enemy would take about 76, so only the boss flag can
        // spare it.
        auto* boss = spawnAt<test::TargetEnemy>(3000.f, -60.f);
        boss->m_isBoss = true;

        EXPECT_TRUE(bolt->onHit(hit));
        EXPECT_NEAR(centre->damageTaken(), c.atCentre, 0.01f);
        EXPECT_NEAR(near->damageTaken(), c.at100, 0.01f);
        EXPECT_FLOAT_EQ(hit->damageTaken(), 0.f) << "the enemy hit takes the bolt itself, not its splash";
        EXPECT_FLOAT_EQ(beyond->damageTaken(), 0.f);
        EXPECT_FLOAT_EQ(boss->damageTaken(), 0.f);
        // Everything is removed before the next case, or the Red targets would still stand in the
        // Green bolt's splash.
        for (kb::Entity* entity : std::vector<kb::Entity*>{bolt, hit, centre, near, beyond, boss})
            entity->destroy();
        step();
    }
}

TEST_F(PlayerWeaponsTest, ABoltHittingAnEnemyDealsItsDamageTimesThePlayersMultiplier)
{
    player().setStance(Stance::Red);
    player().m_flux = 50.f;
    auto* target = spawnAt<test::TargetEnemy>(400.f, 0.f);
    step();
    // Held for a single update so that just one bolt flies; a second hit would double the expected
    // 187.5.
    devices.pressButton(sf::Mouse::Left);
    step();
    devices.releaseButton(sf::Mouse::Left);
    run(0.5f);
    // 120 x (1 + 0.5^2) x 1.25; the flux changed a little in between.
    EXPECT_NEAR(target->damageTaken(), 120.f * 1.25f * 1.25f, 1.f);
}

TEST_F(PlayerWeaponsTest, TheChargeAndTheLashCost1400AndNeed2000)
{
    struct Case
    {
        const char* what;
        Stance stance;
        bool lash; // else the charge
        float energy;
        bool starts;
    };
    const Case cases[] = {
        {"charge at exactly 2000", Stance::Green, false, 2000.f, true},
        {"charge short of 2000", Stance::Green, false, 1999.f, false},
        {"charge in Red", Stance::Red, false, 20000.f, false},
        {"lash at exactly 2000", Stance::Green, true, 2000.f, true},
        {"lash in Red", Stance::Red, true, 20000.f, true},
        {"lash short of 2000", Stance::Red, true, 1999.f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        player().setStance(c.stance);
        player().m_energy = c.energy;
        if (c.lash)
            devices.pressKey(sf::Keyboard::E);
        else
            devices.pressButton(sf::Mouse::Right);
        // Exactly 2000 must be enough even though this same update also takes the passive drain.
        // In Green that leaves 2000 - 1400 - 70/60, about 598.83.
        step();
        const bool running = c.lash ? player().m_lash->m_running : player().m_charge->m_running;
        EXPECT_EQ(running, c.starts);
        const float drain = stanceTraits(c.stance).drainFactor * 70.f / 60.f;
        EXPECT_NEAR(player().m_energy, (c.starts ? c.energy - 1400.f : c.energy) - drain, 0.01f);
        devices.releaseKey(sf::Keyboard::E);
        devices.releaseButton(sf::Mouse::Right);
        // Long enough for a started charge or lash to finish, so m_running in the next case
        // reflects that case's own press.
        run(2.f);
    }
}

TEST_F(PlayerWeaponsTest, TheChargeHitsWithin190PixelsAndEndsAfter0Point35SecondsAtAFifthOfItsSpeed)
{
    auto* behind = spawnAt<test::TargetEnemy>(-190.f, 0.f);
    // One pixel out of reach at the start, and the dash along +x only increases the distance.
    auto* aside = spawnAt<test::TargetEnemy>(0.f, 191.f);
    step();
    clickButton(sf::Mouse::Right);
    PlayerCharge& charge = *player().m_charge.get();
    ASSERT_TRUE(charge.m_running);
    // Toward the mouse, undamped and unlimited: far above the Green top speed of 28 m/s.
    EXPECT_NEAR(velocityOf(player()).x, PlayerCharge::DashSpeed, 0.5f);
    EXPECT_FLOAT_EQ(player().components().physics->getLinearDamping(), 0.f);

    // Sampled before each step, so after the loop it holds the speed just before the step that
    // ended the dash, the value the 0.05 factor applies to.
    float speedBefore = 0.f;
    while (charge.m_running)
    {
        speedBefore = velocityOf(player()).Length();
        step();
    }
    EXPECT_NEAR(charge.m_clock.getElapsedTime().asSeconds(), PlayerCharge::DurationSeconds, 1.f / 60.f);
    EXPECT_NEAR(velocityOf(player()).Length(), 0.05f * speedBefore, 0.05f);
    // Hit once as the dash began (then left behind); the other one was never within reach.
    EXPECT_NEAR(behind->damageTaken(), PlayerCharge::HitDamage, 0.01f);
    EXPECT_FLOAT_EQ(aside->damageTaken(), 0.f);

    run(0.5f);
    EXPECT_FLOAT_EQ(player().components().physics->getSpeedLimit(), 28.444445f) << "the limit comes back";
}

TEST_F(PlayerWeaponsTest, TheLashHitsOnlyWithin12DegreesOfTheBladeAndNeverAtItsFirstOrLastKeyframe)
{
    // The blade is held at 0 degrees and a damage test forced on every update, so that what decides a hit
    // is the keyframe and the angle only.
    PlayerLash& lash = *player().m_lash.get();
    lash.m_angleKeys.fill(0.f);
    // Turns an angle into a point 300 pixels from the ship at the origin; 12 degrees gives about
    // (293.4, 62.4).
    auto at = [](float degrees)
    {
        const float r = kb::math::toRadians(degrees);
        return sf::Vector2f(300.f * std::cos(r), 300.f * std::sin(r));
    };
    auto* within = spawnAt<test::TargetEnemy>(at(12.f).x, at(12.f).y);
    auto* outside = spawnAt<test::TargetEnemy>(at(-13.f).x, at(-13.f).y);
    step();

    devices.pressKey(sf::Keyboard::E);
    int hitsAtEnds = 0;
    int hits = 0;
    std::vector<int> keys;
    // The lash starts only inside the first step, so m_running can be tested only after the body
    // has run once. The release follows that step for the same reason.
    do
    {
        lash.m_sweepSinceHit = PlayerLash::SweepPerTest;
        const float before = within->damageTaken();
        step();
        devices.releaseKey(sf::Keyboard::E);
        keys.push_back(lash.m_key);
        if (within->damageTaken() > before)
            ++(lash.m_key == 0 || lash.m_key == PlayerLash::KeyCount - 1 ? hitsAtEnds : hits);
    } while (lash.m_running);

    EXPECT_GT(hits, 5);
    EXPECT_EQ(hitsAtEnds, 0);
    EXPECT_EQ(keys.front(), 0);
    EXPECT_EQ(keys.back(), PlayerLash::KeyCount - 1) << "the lash ran through its keyframes";
    EXPECT_FLOAT_EQ(outside->damageTaken(), 0.f);
    EXPECT_NEAR(std::fmod(within->damageTaken(), PlayerLash::HitDamage), 0.f, 0.01f)
        << "300 per hit in Green";
}

TEST_F(PlayerWeaponsTest, SlowUpdatesNeitherSwellTheLashWithoutBoundNorStallIt)
{
    // A quarter of a second per update is ten animation frames: the blade must still glide from keyframe
    // to keyframe, not overshoot and swing ever wider.
    PlayerLash& lash = *player().m_lash.get();
    tapKey(sf::Keyboard::E);
    ASSERT_TRUE(lash.m_running);
    int updates = 0;
    // The cap of 40 updates is ten simulated seconds; a stalled lash then fails the check below
    // instead of hanging the test.
    while (lash.m_running && updates < 40)
    {
        step(sf::seconds(0.25f));
        ++updates;
        // Stops at the first fault: a runaway blade's trail takes ever longer to emit.
        ASSERT_GE(lash.m_intensity, 0.f);
        ASSERT_LE(lash.m_intensity, 1.f);
    }
    EXPECT_FALSE(lash.m_running);
}

TEST_F(PlayerWeaponsTest, TheLashSweepsMoreThanOneAndAHalfTurnsAndEndsWithItsSequence)
{
    PlayerLash& lash = *player().m_lash.get();
    tapKey(sf::Keyboard::E);
    // Read after the two steps of tapKey, when the blade has already moved a little, hence the 15
    // degree tolerance around -180. From there to 357.227 is a sweep of about 537 degrees.
    float first = lash.m_angle;
    float largest = first;
    int updates = 0;
    while (lash.m_running && updates < 600)
    {
        step();
        largest = std::max(largest, lash.m_angle);
        ++updates;
    }
    EXPECT_FALSE(lash.m_running);
    EXPECT_EQ(lash.getComponent<kb::Animation>()->getState(), kb::Animation::Stopped)
        << "ends with its sequence";
    EXPECT_LT(updates, 60);
    EXPECT_NEAR(first, -180.f, 15.f);
    EXPECT_NEAR(largest, 357.227f, 0.01f);
}
} // namespace
