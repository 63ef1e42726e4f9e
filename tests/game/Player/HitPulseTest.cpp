/*
 * Checks the pulse that shows a hit on the ship, first alone and then on the real ship. The plain
 * tests feed HitPulse made-up hit records step by step and judge the list of amounts by its peak,
 * its end and its blinks, for normal and reduced flashes. The ship tests deal real damage in the
 * arena and read the colours of the ship and its glow, which must return to their resting values.
 */
#include "Player/HitPulse.hpp"
#include "Player/PlayerEntity.hpp"
#include "support/ArenaFixture.hpp"

#include <kobal/Game/Components/Renderer.hpp>
#include <kobal/System/SceneManager.hpp>
#include <kobal/System/Settings.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr float Step = 1.f / 60.f;

/// A ship's hit record after `count` hits, the last taking `lost` hit points.
PlayerHits hitsOf(int count, float lost)
{
    PlayerHits hits;
    hits.count = count;
    hits.lastEnergyLost = lost;
    hits.lastHarm = Harm::GunshipShot;
    return hits;
}

/// The pulse's amount at every step of `seconds` after one hit of `lost` hit points, the first at the hit.
std::vector<float> pulseAfterHit(float lost, bool reduced, float seconds = 1.f)
{
    HitPulse pulse;
    // A record without hits comes first, so that the count going from 0 to 1 is what marks the
    // hit. The same record is then passed at each step, and its unchanged count must not start the
    // pulse again.
    pulse.update(hitsOf(0, 0.f), Step, reduced);
    std::vector<float> amounts;
    PlayerHits hits = hitsOf(1, lost);
    for (int i = 0; i * Step < seconds; ++i)
    {
        pulse.update(hits, Step, reduced);
        amounts.push_back(pulse.amount());
    }
    return amounts;
}

float peakOf(const std::vector<float>& amounts)
{
    float peak = 0.f;
    for (float a : amounts)
        peak = std::max(peak, a);
    return peak;
}

/// The first step from which the pulse stays at nothing.
int endOf(const std::vector<float>& amounts)
{
    // Searches from the back, so a blink that touches zero midway is not taken for the end: 0.5,
    // 0, 0.3, 0, 0 gives 3. A pulse still showing at the last sample gives the full size, and one
    // that never shows gives 0.
    int end = static_cast<int>(amounts.size());
    while (end > 0 && amounts[end - 1] == 0.f)
        --end;
    return end;
}

int stepsOf(float seconds)
{
    // Rounds instead of truncating, because the float division can land a hair under the whole
    // number: half a second could otherwise come out as 29 steps instead of 30.
    return static_cast<int>(std::lround(seconds / Step));
}

/// Times the amount goes down and then up again: blinks.
int dipsOf(const std::vector<float>& amounts)
{
    int dips = 0;
    // Counts samples lower than both neighbours: 0.8, 0.3, 0.6, 0.2, 0.5 has two. Writing i + 1 <
    // size() rather than i < size() - 1 keeps an empty list from wrapping round the unsigned size.
    for (std::size_t i = 1; i + 1 < amounts.size(); ++i)
        dips += amounts[i] < amounts[i - 1] && amounts[i + 1] > amounts[i] ? 1 : 0;
    return dips;
}

TEST(HitPulseTest, BiggerHitsPulseHarderUpToFullAndReducedFlashesAreSofterSlowerAndSteady)
{
    // Must stay in rising order, since each peak is compared with the one before it. Normal peaks
    // have to grow strictly up to FullDamage, while reduced ones may stay equal because ReducedCap
    // can flatten them.
    const float damages[] = {15.f, 40.f, 330.f, 1500.f, 6000.f}; // a bite, a basic shot, the boss's, at full
    float lastNormal = 0.f, lastReduced = 0.f;
    for (float lost : damages)
    {
        SCOPED_TRACE(lost);
        const std::vector<float> normal = pulseAfterHit(lost, false);
        const std::vector<float> reduced = pulseAfterHit(lost, true);
        const float peak = peakOf(normal);
        EXPECT_GT(normal.front(), 0.f) << "the hit shows in its own frame";
        EXPECT_GE(peak, HitPulse::MinimumStrength - 1e-4f) << "the smallest hit still shows";
        EXPECT_LE(peak, 1.f);
        if (lost <= HitPulse::FullDamage)
            EXPECT_GT(peak, lastNormal) << "more damage, a stronger pulse";
        else
            EXPECT_FLOAT_EQ(peak, 1.f);
        EXPECT_LE(peakOf(reduced), HitPulse::ReducedCap + 1e-4f);
        EXPECT_LT(peakOf(reduced), 0.5f * peak) << "reduced flashes are softer";
        EXPECT_GE(peakOf(reduced), lastReduced) << "and still tell a big hit from a small one";

        // The extra one is there because the first sample is taken at the hit itself, so a pulse
        // of N steps may fill N + 1 samples.
        EXPECT_LE(endOf(normal), stepsOf(HitPulse::Seconds) + 1) << "it fades";
        EXPECT_GT(endOf(reduced), stepsOf(HitPulse::Seconds + 0.2f)) << "reduced flashes fade slower";
        EXPECT_LE(endOf(reduced), stepsOf(HitPulse::ReducedSeconds) + 1);

        EXPECT_EQ(dipsOf(normal), 2) << "a hit out of the blue blinks twice";
        EXPECT_EQ(dipsOf(reduced), 0) << "reduced flashes never flicker";
        lastNormal = peak;
        lastReduced = peakOf(reduced);
    }
}

TEST(HitPulseTest, AStreamOfHitsHoldsThePulseWithoutFlickeringAndANewLifeStartsClear)
{
    HitPulse pulse;
    pulse.update(hitsOf(0, 0.f), Step, false);
    EXPECT_EQ(pulse.amount(), 0.f) << "nothing before a hit";
    std::vector<float> amounts;
    // The count rises at each step, so each update carries a new hit. Sixty of them may dip no
    // more often than the two blinks of a single hit.
    for (int i = 1; i <= 60; ++i) // a leech biting every step for a second
    {
        pulse.update(hitsOf(i, 15.f), Step, false);
        amounts.push_back(pulse.amount());
    }
    EXPECT_LE(dipsOf(amounts), 2) << "only the first bite blinks";
    EXPECT_GT(amounts.back(), 0.2f) << "the bites keep it showing";

    const float before = pulse.amount();
    pulse.update(hitsOf(61, 900.f), Step, false);
    EXPECT_GT(pulse.amount(), before) << "a big hit on a running pulse lifts it";

    // The count drops from 61 to 0, which has to clear the running pulse at once. The next record
    // has count 1, lower than the old life's 61, and must still register as a hit.
    pulse.update(hitsOf(0, 0.f), Step, false); // the record of a new life
    EXPECT_EQ(pulse.amount(), 0.f);
    pulse.update(hitsOf(0, 0.f), Step, false);
    EXPECT_EQ(pulse.amount(), 0.f);
    pulse.update(hitsOf(1, 40.f), Step, false);
    EXPECT_GT(pulse.amount(), 0.f) << "the new life's first hit shows";
}

class HitPulseShipTest : public test::ArenaFixture
{
protected:
    // The setting and the pause flag are global, so the fixture remembers the first and puts both
    // back in its destructor, which also runs when an assertion ends a test early.
    HitPulseShipTest() : m_reduced(kb::Settings::reduceFlashes()) { untilPlaying(); }
    ~HitPulseShipTest() override
    {
        kb::Settings::setReduceFlashes(m_reduced);
        kb::SceneManager::paused = false;
    }

    sf::Color shipColor() const { return player().components().renderer->m_color; }
    sf::Color glowColor() const { return player().m_glow.get()->getComponent<kb::Renderer>()->m_color; }

private:
    bool m_reduced;
};

TEST_F(HitPulseShipTest, AHitFlushesTheShipRedAndFlaresItsGlowThenBothComeBack)
{
    const sf::Color restGlow = stanceTraits(player().m_stance).glowColor;
    step();
    ASSERT_EQ(shipColor(), sf::Color::White);
    ASSERT_EQ(sf::Color(glowColor().r, glowColor().g, glowColor().b),
              sf::Color(restGlow.r, restGlow.g, restGlow.b));

    player().takeDamage(330.f, Harm::BossShot);
    step();
    // White already has red at its maximum, so the flush shows as green and blue falling while red
    // stays at 255.
    EXPECT_EQ(shipColor().r, 255);
    EXPECT_LT(shipColor().g, 200) << "red";
    EXPECT_LT(shipColor().b, 200);
    EXPECT_EQ(shipColor().a, 255) << "as opaque as before";
    EXPECT_GT(glowColor().r + glowColor().g + glowColor().b, restGlow.r + restGlow.g + restGlow.b)
        << "hotter";

    run(1.f);
    EXPECT_EQ(shipColor(), sf::Color::White);
    EXPECT_EQ(sf::Color(glowColor().r, glowColor().g, glowColor().b),
              sf::Color(restGlow.r, restGlow.g, restGlow.b));
}

TEST_F(HitPulseShipTest, ThePulseHoldsStillWhileTheGameIsPausedAndFollowsTheSetting)
{
    for (const bool reduced : {false, true})
    {
        SCOPED_TRACE(reduced);
        kb::Settings::setReduceFlashes(reduced);
        run(1.f);
        player().takeDamage(900.f, Harm::GunshipShot);
        step();
        steps(4);
        const sf::Color during = shipColor();
        ASSERT_NE(during, sf::Color::White);
        // The pause lasts two seconds, although one second is enough for the pulse to fade after
        // it. A pulse that kept running would therefore be back at white by the comparison.
        kb::SceneManager::paused = true;
        run(2.f);
        EXPECT_EQ(shipColor(), during) << "paused";
        kb::SceneManager::paused = false;
        run(1.f);
        EXPECT_EQ(shipColor(), sf::Color::White);
    }
}

} // namespace
