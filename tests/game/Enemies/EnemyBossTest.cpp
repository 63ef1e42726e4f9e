/*
 * Takes the red boss through its arrival, volleys, leech spiral, flight home, shield, attack and
 * death. SetUp places a boss at the origin and steps once; a test then usually writes the phase,
 * fury or clocks itself and steps until the phase changes or a limit on updates runs out, so a
 * stuck phase shows up as a failed check and not as an endless loop. Most loops call holdShip
 * before each step, because its effect does not outlast the ship's own movement and losses.
 * EntityRef is used for entities that may vanish while a test still asks about them.
 */
#include "Effects/ExplosionEffect.hpp"
#include "Effects/SoftFlash.hpp"
#include "Enemies/EnemyBossRed.hpp"
#include "Enemies/EnemyBossRedBullet.hpp"
#include "Enemies/EnemyLeech.hpp"
#include "Hud/BossBar.hpp"
#include "Hud/GameMessage.hpp"
#include "Pickups/Fluxicle.hpp"
#include "Player/PlayerBullet.hpp"
#include "Player/PlayerEntity.hpp"
#include "Shared/GameGlobals.hpp"
#include "support/ArenaFixture.hpp"
#include "support/PlayerProbes.hpp"

#include <kobal/Game/Components/ParticleComponent.hpp>
#include <kobal/Game/Components/Physics.hpp>
#include <kobal/Game/Components/Renderer.hpp>
#include <kobal/Game/Components/TextRenderer.hpp>
#include <kobal/Game/Components/Transform.hpp>
#include <kobal/Game/ParticleEntity.hpp>
#include <kobal/System/Math.hpp>
#include <kobal/System/Random.hpp>
#include <kobal/System/Settings.hpp>

#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
/// The live entity of kind T that came last, or null.
template <typename T>
T* newest()
{
    // Serial numbers decide, so the order in which liveEntities lists the entities does not
    // matter.
    T* found = nullptr;
    for (T* entity : test::liveEntities<T>())
        if (!found || entity->serial() > found->serial())
            found = entity;
    return found;
}

class EnemyBossTest : public test::ArenaFixture
{
protected:
    void SetUp() override
    {
        untilPlaying();
        boss = spawnAt<EnemyBossRed>(0.f, 0.f);
        step();
    }

    /// Keeps the ship topped up and far enough away that the boss neither rams nor backs off from it.
    void holdShip(float x = 1100.f, float y = 0.f)
    {
        // Writes position and energy once, without pinning the ship, so a test has to call this
        // again before every step for which the ship must stay put.
        player().components().physics->setPosition(x, y);
        player().m_energy = player().m_maxEnergy;
    }

    // Goes straight through the entity and its text component, so callers first assert that the
    // entity is there.
    static std::string textOf(const kb::Entity* entity)
    {
        return entity->getComponent<kb::TextRenderer>()->m_string;
    }

    // A plain pointer to the boss from SetUp. Tests that kill or destroy this boss must not follow
    // it once a step may have removed it.
    EnemyBossRed* boss = nullptr;
};

TEST_F(EnemyBossTest, ArrivesAnnouncedWithItsBarNameAndAHiddenShield)
{
    EXPECT_TRUE(GameGlobals::get()->m_bossActive);
    EXPECT_TRUE(boss->m_isBoss);
    EXPECT_EQ(test::postedCount("Vessalor appears!"), 1);
    ASSERT_EQ(test::liveEntities<BossBar>().size(), 1u);
    BossBar* bar = test::liveEntities<BossBar>().front();
    step();
    ASSERT_NE(bar->m_nameText.get(), nullptr);
    ASSERT_NE(bar->m_percentText.get(), nullptr);
    EXPECT_EQ(textOf(bar->m_nameText.get()), "Vessalor");
    EXPECT_EQ(textOf(bar->m_percentText.get()), "Boss 100.0%");
    ASSERT_NE(boss->m_shield.get(), nullptr);
    EXPECT_EQ(boss->m_shield->getComponent<kb::Renderer>()->m_color.a, 0);
    EXPECT_FALSE(boss->m_shield->getComponent<kb::Transform>()->m_inheritRotation);

    boss->m_health = boss->m_maxHealth / 2.f;
    step();
    // From 100% toward 50%, a fifth of the gap of 50 is 10, so one update shows 90%.
    EXPECT_EQ(textOf(bar->m_percentText.get()), "Boss 90.0%") << "the shown fill eases by a fifth";
}

TEST_F(EnemyBossTest, VolleysComeFasterWithFury)
{
    // The expected times follow 1.1 - 0.35 × (fury - 1), with 0.1 s as the floor: fury 3 gives
    // 0.4, and 3.86 gives about 0.099, where the floor takes over. Fury 5 would give -0.3 without
    // it.
    const struct
    {
        float fury, seconds;
    } cases[] = {{1.f, 1.1f}, {2.f, 0.75f}, {3.f, 0.4f}, {3.86f, 0.1f}, {5.f, 0.1f}};
    for (const auto& c : cases)
    {
        boss->m_fury = c.fury;
        EXPECT_NEAR(boss->volleyInterval().asSeconds(), c.seconds, 0.002f) << "fury " << c.fury;
    }
}

TEST_F(EnemyBossTest, TheFirstVolleyComesAfterOneAndAHalfSecondsFromFourGunsAtTheirReach)
{
    // Negative stands for no volley seen yet and also keeps the loop going, for at most 150
    // updates.
    float firstVolley = -1.f;
    for (int i = 0; i < 150 && firstVolley < 0.f; ++i)
    {
        holdShip();
        step();
        if (!test::liveEntities<EnemyBossRedBullet>().empty())
            firstVolley = boss->m_lifeSeconds;
    }
    // The check is two-sided: no volley may come early, and the margin of two and a half steps
    // allows for the updates between firing and seeing the shells.
    EXPECT_GT(firstVolley, 1.5f);
    EXPECT_LT(firstVolley, 1.5f + 2.5f * StepSeconds);
    const std::vector<EnemyBossRedBullet*> shells = test::liveEntities<EnemyBossRedBullet>();
    ASSERT_EQ(shells.size(), 4u) << "one shell from each gun";

    for (float size : {1.f, 1.5f})
    {
        SCOPED_TRACE(size);
        // These fields are written with no step afterwards, so muzzle must work from the stored
        // size, position and rotation. The reach grows with size: 280 pixels at 1, 420 at 1.5.
        boss->m_size = size;
        boss->m_lastPosition = {100.f, -50.f};
        boss->m_lastRotation = 0.3f;
        for (int gun = 0; gun < 4; ++gun)
        {
            const float angle =
                0.3f + kb::math::toRadians(EnemyBossRed::GunAngles[static_cast<std::size_t>(gun)]);
            const sf::Vector2f expected =
                sf::Vector2f(100.f, -50.f) + 280.f * size * kb::math::direction(angle);
            EXPECT_NEAR(boss->muzzle(gun).x, expected.x, 0.01f);
            EXPECT_NEAR(boss->muzzle(gun).y, expected.y, 0.01f);
        }
    }
}

TEST_F(EnemyBossTest, TheLeechSpiralThrowsFiftyLeechesTwentyFourDegreesApartAndEndsOnTheFiftyFirstTick)
{
    holdShip(3000.f, 0.f);
    boss->m_phase = BossPhase::SpawnLeeches;
    boss->m_leechCount = 0;
    // Remembers leeches already measured, so that each is measured once, on the first update it is
    // seen, before it has flown far from its starting angle.
    std::set<const EnemyLeech*> seen;
    std::vector<float> angles;
    for (int i = 0; i < 600 && boss->m_phase == BossPhase::SpawnLeeches; ++i)
    {
        holdShip(3000.f, 0.f);
        // Read before the step, as the boss may move during it and the throw is measured from
        // where it stood.
        const sf::Vector2f centre = boss->worldPosition();
        const int ticksBefore = boss->m_leechCount;
        step();
        for (const EnemyLeech* leech : test::liveEntities<EnemyLeech>())
            if (seen.insert(leech).second)
            {
                const sf::Vector2f offset = leech->worldPosition() - centre;
                // Placed 300 px out and flung outward: seen after one step of flight at 100 m/s.
                const float flown = 100.f * kb::PIXELS_PER_METRE * StepSeconds;
                EXPECT_NEAR(kb::math::length(offset), 300.f + flown, 3.f);
                angles.push_back(kb::math::toDegrees(std::atan2(offset.y, offset.x)));
            }
        // Two ticks in one update would throw two leeches from one spot in time and upset the even
        // spiral.
        if (boss->m_leechCount > ticksBefore + 1)
            ADD_FAILURE() << "two ticks in one update";
    }
    EXPECT_EQ(boss->m_phase, BossPhase::ReturnToCentre);
    // Ticks 1 to 50 throw a leech each; the last one throws none and only changes the phase.
    EXPECT_EQ(boss->m_leechCount, 51) << "the 51st tick ends the phase";
    ASSERT_EQ(angles.size(), 50u);
    for (std::size_t k = 0; k < angles.size(); ++k)
    {
        // Fifteen leeches make a full turn, since 15 × 24 = 360, so the angles repeat and are
        // wrapped before they are compared.
        const float expected = kb::math::wrapDegrees(24.f * static_cast<float>(k));
        // The difference is wrapped too: 179 and -179 degrees are 2 apart, not 358.
        EXPECT_NEAR(kb::math::wrapDegrees(angles[k] - expected), 0.f, 3.f) << "leech " << k;
    }
}

TEST_F(EnemyBossTest, LeechesThrownAwayFromTheShipFlyAbout270PixelsOutBeforeTheyTurnAndNoneRamsIt)
{
    const sf::Vector2f ship(1500.f, 0.f);
    holdShip(ship.x, ship.y);
    boss->m_phase = BossPhase::SpawnLeeches;
    boss->m_leechCount = 0;
    // What is known of one leech from its throw until it meets the ship. The centre and the angle
    // are set once, at first sight; the other fields are updated at each step while the leech
    // lives.
    struct Flight
    {
        sf::Vector2f centre; // the boss's, when it threw the leech
        float awayFromShip;  // degrees between the throw and the way straight away from the ship
        float reach = 0.f;   // pixels beyond the 300 it was placed at, until it turned back
        bool turned = false;
        float meetingSpeed = -1.f; // metres per second, on first coming within biting distance
    };
    std::map<std::uint64_t, Flight> flights; // by serial
    for (int i = 0; i < 60 * 8; ++i)
    {
        holdShip(ship.x, ship.y);
        const sf::Vector2f centre = boss->worldPosition();
        step();
        for (const EnemyLeech* leech : test::liveEntities<EnemyLeech>())
        {
            const sf::Vector2f offset = leech->worldPosition() - centre;
            // try_emplace leaves an existing record alone, and its second result is true only for
            // a new serial. That makes the first sight of a leech the moment of its throw.
            auto [found, thrown] = flights.try_emplace(leech->serial());
            Flight& flight = found->second;
            if (thrown)
            {
                flight.centre = centre;
                // The line from the ship through the boss points straight away from the ship. With
                // the boss at the origin and the ship at (1500, 0), that is 180 degrees.
                const float away = std::atan2(offset.y, offset.x) - kb::math::angleTo(ship, centre);
                flight.awayFromShip = std::abs(kb::math::toDegrees(kb::math::wrapRadians(away)));
            }
            const float out = kb::math::length(leech->worldPosition() - flight.centre) - 300.f;
            // The first time a leech is nearer than its furthest point so far, it has turned. The
            // flag then stays set, which freezes reach at that furthest point even if the leech
            // later passes far beyond it.
            flight.turned = flight.turned || out < flight.reach;
            if (!flight.turned)
                flight.reach = out;
            const float toShip = kb::math::length(leech->worldPosition() - player().worldPosition());
            // Negative means not met yet, so only the first arrival within biting distance is
            // recorded and later speeds beside the ship are ignored.
            if (flight.meetingSpeed < 0.f && toShip <= EnemyLeech::BiteDistance)
                flight.meetingSpeed = test::velocityOf(*leech).Length();
        }
    }
    ASSERT_EQ(flights.size(), 50u);
    int straightAway = 0, met = 0;
    for (const auto& [serial, flight] : flights)
    {
        SCOPED_TRACE(testing::Message() << "thrown " << flight.awayFromShip << " degrees off straight away");
        // Those thrown straight away slow down over the whole way out; the others curve away further.
        if (flight.awayFromShip <= 30.f)
        {
            ++straightAway;
            EXPECT_GE(flight.reach, 240.f);
            EXPECT_LE(flight.reach, 320.f);
        }
        // At its chasing pace (25 m/s, and the push of one update), never at the throw's 100 m/s.
        if (flight.meetingSpeed >= 0.f)
        {
            ++met;
            EXPECT_LE(flight.meetingSpeed, 35.f);
        }
    }
    // With the boss near the origin, throws at 168 and 192 degrees are 12 off straight away, while
    // their neighbours at 144 and 216 are 36 off. Each of the two angles comes up three times in
    // 50 throws, which makes six; the bound of four leaves room for the boss to drift.
    EXPECT_GE(straightAway, 4);
    EXPECT_GE(met, 25) << "most reach the ship";
}

TEST_F(EnemyBossTest, TheReturnToTheMiddleEndsWithinTenSecondsFromAnyStartAndDrift)
{
    // A ram or a hit can leave it drifting across its way home, at up to its top speed of about 13 m/s.
    const struct
    {
        sf::Vector2f at;
        float drift; // m/s, across the way to the middle
    } cases[] = {
        {{1500.f, -900.f}, 0.f}, {{1500.f, -900.f}, 13.f},  {{-3000.f, 2000.f}, 13.f},
        {{4000.f, 0.f}, -13.f},  {{-2500.f, -2500.f}, 9.f}, {{300.f, 0.f}, 13.f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "from (" << c.at.x << ", " << c.at.y << ") drifting " << c.drift);
        // A quarter turn from the line between the middle and the start, so the drift points
        // neither home nor outward: from (300, 0) it runs along y. A negative drift goes to the
        // other side.
        const sf::Vector2f across =
            c.drift * kb::math::direction(std::atan2(c.at.y, c.at.x) + kb::math::Pi / 2.f);
        // The same boss serves each case, so its position, velocity and phase are all set anew
        // here.
        boss->components().physics->setPosition(c.at.x, c.at.y);
        boss->components().physics->setVelocity(across.x, across.y);
        boss->m_phase = BossPhase::ReturnToCentre;
        int updates = 0;
        for (; updates < 60 * 10 && boss->m_phase == BossPhase::ReturnToCentre; ++updates)
        {
            holdShip(1500.f, 300.f);
            step();
        }
        // Running out of updates leaves the phase at ReturnToCentre, which is how a return that
        // takes too long fails.
        EXPECT_EQ(boss->m_phase, BossPhase::Shielded) << "still on its way after 10 s";
    }
}

TEST_F(EnemyBossTest, TheReturnFlightEndsWithinTwentyPixelsOfTheMiddleAndRaisesTheShield)
{
    boss->components().physics->setPosition(1500.f, -900.f);
    boss->m_phase = BossPhase::ReturnToCentre;
    // Raised above 1 so that the drop back to 1 at the start of the shield phase can be seen.
    boss->m_fury = 2.f;
    int updates = 0;
    for (; updates < 1200 && boss->m_phase == BossPhase::ReturnToCentre; ++updates)
    {
        holdShip(-1500.f, 0.f);
        step();
    }
    ASSERT_EQ(boss->m_phase, BossPhase::Shielded);
    EXPECT_LE(kb::math::length(boss->m_lastPosition), 20.f);
    EXPECT_FLOAT_EQ(boss->m_fury, 1.f) << "the shield phase begins calm";
    EXPECT_FLOAT_EQ(test::velocityOf(*boss).Length(), 0.f) << "stopped";
    EXPECT_GT(countOf<EnemyBossRedBullet>(), 0u) << "firing on the way";

    float previous = 0.f;
    for (int i = 0; i < 60; ++i)
    {
        holdShip(-1500.f, 0.f);
        step();
        const float opacity = boss->m_shield->getComponent<kb::Renderer>()->m_color.a / 255.f;
        // The shield may pause between two 8-bit alpha values while it fades in, but must not dim.
        EXPECT_GE(opacity, previous);
        previous = opacity;
    }
    // Toward 0.8 by a tenth of the way per update, as far as an 8-bit alpha carries such small steps.
    EXPECT_GT(previous, 0.75f);
    EXPECT_LE(previous, 0.8f);
}

TEST_F(EnemyBossTest, FuryEbbsOutsideTheShieldAndTheBossShrinksWithIt)
{
    boss->m_phase = BossPhase::Attack;
    boss->m_fury = 5.f;
    std::vector<float> fury;
    for (int i = 0; i < 600; ++i)
    {
        holdShip();
        boss->m_phaseClock.restart(); // stays in the attack
        step();
        fury.push_back(boss->m_fury);
    }
    // Ten seconds of ebbing by a tenth of the excess per second: e^-1 of it is left.
    EXPECT_NEAR(fury.back(), 1.f + 4.f * std::exp(-1.f), 0.05f);
    // ASSERT stops at the first rise, where an EXPECT could report hundreds of them.
    for (std::size_t i = 1; i < fury.size(); ++i)
        ASSERT_LT(fury[i], fury[i - 1]);
    // At a fury of 2.47 this is ln(6.18) / 5 + 1 ≈ 1.36, down from about 1.51 at fury 5.
    EXPECT_NEAR(boss->m_size, std::log(2.5f * boss->m_fury) / 5.f + 1.f, 0.01f);
    EXPECT_NEAR(test::scaleOf(*boss), boss->m_size, 1e-4f) << "drawn at its size";
}

TEST_F(EnemyBossTest, ShieldedItTakesATenthAndOnlyThenThePlayersBoltsAngerItUpToFive)
{
    boss->m_phase = BossPhase::Shielded;
    boss->m_shieldClock.restart();
    holdShip();
    step();
    const float before = boss->m_health;
    DamageReport hit;
    hit.damage = 1000.f;
    boss->takeDamage(hit);
    EXPECT_FLOAT_EQ(before - boss->m_health, 100.f);

    // A bolt adds 0.2 while the shield is up, and the sum is cut off at 5: 4.9 + 0.2 gives 5, not
    // 5.1. The attack case starts at 1, the value fury ebbs toward, so ebbing cannot hide or
    // imitate a change.
    const struct
    {
        BossPhase phase;
        float furyBefore, furyAfter;
    } cases[] = {
        {BossPhase::Shielded, 1.f, 1.2f},
        {BossPhase::Shielded, 4.9f, 5.f},
        {BossPhase::Shielded, 5.f, 5.f},
        {BossPhase::Attack, 1.f, 1.f},
    };
    for (const auto& c : cases)
    {
        boss->m_phase = c.phase;
        // Fresh clocks keep the phase from running out while the bolt is still on its way.
        boss->m_phaseClock.restart();
        boss->m_shieldClock.restart();
        boss->m_fury = c.furyBefore;
        holdShip();
        const sf::Vector2f from = player().worldPosition();
        const sf::Vector2f to = boss->worldPosition();
        // The reference turns null once the bolt is gone, which ends the loop below and proves
        // that the bolt was used up within 120 updates.
        const kb::EntityRef<PlayerBullet> bolt(kb::World::spawn<PlayerBullet>());
        player().fireBullet(bolt.get(), kb::math::angleTo(from, to), 60.f, 110.f);
        for (int i = 0; i < 120 && bolt.get(); ++i)
        {
            holdShip();
            step();
        }
        EXPECT_EQ(bolt.get(), nullptr) << "the bolt hit";
        EXPECT_NEAR(boss->m_fury, c.furyAfter, 1e-4f);
    }
}

TEST_F(EnemyBossTest, ItsDeathRefillsTheShipPostsSevenLinesDropsNothingAndTakesItsBarDown)
{
    holdShip();
    step();
    // Set low after the last step, so that the refill comes from the kill and not from holdShip.
    player().m_energy = 10.f;
    BossBar* bar = test::liveEntities<BossBar>().front();
    // Taken while the bar still exists: after the kill its raw pointers may no longer be followed,
    // whereas these references can still be asked.
    const kb::EntityRef<kb::Entity> name(bar->m_nameText.get()), percent(bar->m_percentText.get());
    const kb::EntityRef<BossBar> barRef(bar);
    DamageReport hit;
    hit.source = &player();
    hit.damage = 100000.f;
    ASSERT_TRUE(boss->takeDamage(hit));
    EXPECT_FALSE(GameGlobals::get()->m_bossActive);
    EXPECT_FLOAT_EQ(player().m_energy, player().m_maxEnergy);

    const GameMessage* line = GameGlobals::get()->m_gameMessage.get();
    ASSERT_NE(line, nullptr);
    std::vector<std::string> posted(line->m_queue.begin(), line->m_queue.end());
    // The line on display has already left the queue, so it is put back in front. The arrival line
    // may still be showing and is not part of the victory text.
    if (!line->m_message.empty() && line->m_message != "Vessalor appears!")
        posted.insert(posted.begin(), line->m_message);
    const std::vector<std::string> victory = {
        "Vessalor is defeated!", "You have now beaten", "everything there is",     "to this game yet.",
        "You can keep fighting", "if you want to.",     "Stay tuned for updates.",
    };
    // Guards the end() - 7 below, which would reach before the start of a shorter list.
    ASSERT_GE(posted.size(), victory.size());
    EXPECT_EQ(std::vector<std::string>(posted.end() - 7, posted.end()), victory);

    steps(2);
    EXPECT_EQ(barRef.get(), nullptr);
    EXPECT_EQ(name.get(), nullptr);
    EXPECT_EQ(percent.get(), nullptr);
    EXPECT_EQ(countOf<EnemyBossRed>(), 0u);
    EXPECT_EQ(countOf<Fluxicle>(), 0u);
}

// With reduced flashes the bursts of light at the boss's arrival and death become a glow that swells and
// fades, and the fireball rises as softly and stays as dim. Either way the same random numbers are drawn.
TEST_F(EnemyBossTest, WithReducedFlashesItsArrivalAndDeathSwellAndFadeInsteadOfFlashing)
{
    kb::ParticleSystem& impacts = *GameGlobals::get()->m_impactParticles->component()->getSystem();
    // The newest `count` bursts of light are seen at full strength, or not at all.
    const auto expectBursts = [&](std::size_t count, bool seen)
    {
        // Also keeps the unsigned subtraction in the loop from wrapping when there are fewer
        // particles than asked for.
        ASSERT_GE(impacts.particleCount(), count);
        for (std::size_t i = impacts.particleCount() - count; i < impacts.particleCount(); ++i)
            EXPECT_EQ(impacts.particleColor(i).a, seen ? 255 : 0);
    };
    holdShip(2500.f);
    // Clears away the boss from SetUp, so that each round below has one of its own that arrived
    // under the setting being tested.
    boss->destroy();
    step();
    std::vector<float> afterDeath;
    for (const bool reduced : {false, true})
    {
        SCOPED_TRACE(reduced ? "reduced" : "full");
        // Must come before the spawn, because the arrival's light is part of what is checked.
        kb::Settings::root["reduceFlashes"] = reduced;
        run(1.f); // the last bursts die out, so that none moves the newest in their place
        auto* next = spawnAt<EnemyBossRed>(0.f, 0.f);
        step();
        // With reduced flashes the burst is still added, only with an alpha of 0. The count is
        // therefore checked in both rounds, and the glow stands in for the light.
        expectBursts(1, !reduced);
        EXPECT_EQ(countOf<SoftFlash>(), reduced ? 1u : 0u);
        run(2.f); // the arrival's light is over

        // Both rounds start the kill from the same seed, and one number is drawn right after it.
        // The two numbers agree if the death drew equally many before them, whatever the setting.
        kb::reseedRandom(5);
        DamageReport hit;
        hit.source = &player();
        hit.damage = 100000.f;
        ASSERT_TRUE(next->takeDamage(hit));
        afterDeath.push_back(kb::random(0.f, 1.f));
        expectBursts(3, !reduced);

        step();
        ASSERT_EQ(countOf<SoftFlash>(), reduced ? 1u : 0u);
        // With full flashes there is no SoftFlash, so the reference is empty, the loop does not
        // run and the glow is not checked.
        const kb::EntityRef<SoftFlash> glow(newest<SoftFlash>());
        // The fireball may burn out before the glow does.
        const kb::EntityRef<ExplosionEffect> fireball(newest<ExplosionEffect>());
        float brightest = 0.f, fireballBrightest = 0.f, biggestStep = 0.f, last = 0.f;
        int updates = 0;
        for (; glow.get() && updates < 200; ++updates)
        {
            const float opacity = glow->getComponent<kb::Renderer>()->m_color.a / 255.f;
            brightest = std::max(brightest, opacity);
            // The last opacity starts at 0, so a glow that is already bright when first seen
            // counts as a jump as well.
            biggestStep = std::max(biggestStep, std::abs(opacity - last));
            last = opacity;
            if (fireball.get())
                fireballBrightest =
                    std::max(fireballBrightest, fireball->getComponent<kb::Renderer>()->m_color.a / 255.f);
            step();
        }
        if (reduced)
        {
            EXPECT_NEAR(brightest, SoftFlash::Peak, 0.02f);
            EXPECT_LE(biggestStep, 0.05f) << "a fade, never a jump";
            // The loop ran once per update of the glow's life, so its count measures the rise and
            // the fall together.
            EXPECT_NEAR(updates, 60.f * (SoftFlash::RiseSeconds + SoftFlash::FallSeconds), 2.f);
            EXPECT_LE(fireballBrightest, SoftFlash::Peak + 0.01f);
        }
    }
    EXPECT_EQ(afterDeath[0], afterDeath[1]) << "the setting changes no random number of the game";
    // Drops the global setting, so that later tests do not run with reduced flashes.
    kb::Settings::root = Json::Value();
}

TEST_F(EnemyBossTest, WhileThePlayerIsDeadTheBossHoldsStillAndKeepsItsShield)
{
    boss->m_phase = BossPhase::Shielded;
    holdShip();
    // Gives the shield time to become visible; an alpha of 0 could not show whether it is kept.
    steps(30);
    const sf::Uint8 shield = boss->m_shield->getComponent<kb::Renderer>()->m_color.a;
    ASSERT_GT(shield, 0);
    // A fury above 1 would ebb in the attack phase, and at 3 a volley is due every 0.4 s, so both
    // would show if the boss carried on.
    boss->m_fury = 3.f;
    boss->m_phase = BossPhase::Attack;
    boss->m_phaseClock.restart();
    player().m_dead = true;
    const std::size_t shells = countOf<EnemyBossRedBullet>();
    // A slow drift rather than rest, so that braking would be noticed as well as thrust.
    boss->components().physics->setVelocity(2.f, -1.f);
    // 700 updates are more than eleven seconds, time for over 25 volleys at this fury.
    for (int i = 0; i < 700; ++i)
        step();
    EXPECT_EQ(boss->m_phase, BossPhase::Attack) << "no phase change";
    EXPECT_FLOAT_EQ(boss->m_fury, 3.f) << "no calming";
    EXPECT_EQ(countOf<EnemyBossRedBullet>(), shells) << "no fire";
    EXPECT_EQ(boss->m_shield->getComponent<kb::Renderer>()->m_color.a, shield);
    EXPECT_NEAR(test::velocityOf(*boss).x, 2.f, 1e-3f) << "no engines: it coasts";
    EXPECT_NEAR(test::velocityOf(*boss).y, -1.f, 1e-3f);
}
} // namespace
