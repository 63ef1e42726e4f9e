#include "Player/PlayerCharge.hpp"
#include "Player/PlayerEntity.hpp"
#include "Player/PlayerFade.hpp"
#include "Player/PlayerSmoke.hpp"
#include "support/ArenaFixture.hpp"
#include "support/PlayerProbes.hpp"
#include "support/TargetEnemy.hpp"

#include <kobal/Game/Components/ParticleComponent.hpp>
#include <kobal/Particles/ParticleSystem.hpp>

#include <vector>

using test::opacityOf;
using test::scaleOf;

namespace
{
class PlayerFadeSmokeTest : public test::ArenaFixture
{
protected:
    void SetUp() override { untilPlaying(); }

    PlayerFade& fade() { return *player().m_fade.get(); }
    PlayerSmoke& smoke() { return *player().m_smoke.get(); }
    std::size_t smokeParticles()
    {
        return smoke().getComponent<kb::ParticleComponent>()->getSystem()->particleCount();
    }
};

TEST_F(PlayerFadeSmokeTest, TheFadeDrainsTwentyPercentFluxASecondEndsWhenItIsGoneAndWaitsHalfASecond)
{
    player().m_flux = 10.f;
    devices.pressKey(sf::Keyboard::LShift);
    int updates = 0;
    step();
    ASSERT_TRUE(fade().m_running);
    while (fade().m_running && updates < 120)
    {
        step();
        ++updates;
    }
    // 10 flux at 20 a second, less the 0.65 a second the ship gathers meanwhile.
    EXPECT_NEAR(updates / 60.f, 10.f / (20.f - 0.65f), 0.05f);
    // Shift still held and flux back: no restart before the cooldown has passed.
    player().m_flux = 10.f;
    int waited = 0;
    while (!fade().m_running && waited < 120)
    {
        step();
        ++waited;
    }
    EXPECT_NEAR(waited / 60.f, 0.5f, 1.5f / 60.f);
}

TEST_F(PlayerFadeSmokeTest, PulsesEveryHalfSecondHitOnlyEnemiesWithin250Pixels)
{
    auto* near = spawnAt<test::TargetEnemy>(200.f, 0.f);
    auto* far = spawnAt<test::TargetEnemy>(-300.f, 0.f);
    step();
    player().m_flux = 60.f;
    devices.pressKey(sf::Keyboard::LShift);
    std::vector<float> pulses;
    for (int update = 0; update < 72; ++update) // 1.2 s
    {
        const float before = near->damageTaken();
        step();
        if (near->damageTaken() > before)
            pulses.push_back(update / 60.f);
    }
    ASSERT_EQ(pulses.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(pulses[i], 0.5f * i, 1.5f / 60.f);
    EXPECT_NEAR(near->damageTaken(), 3 * PlayerFade::PulseDamage, 0.01f);
    EXPECT_FLOAT_EQ(far->damageTaken(), 0.f);
}

TEST_F(PlayerFadeSmokeTest, TheFadeAndTheChargeSetTheShipsLookAfterTheShipsOwnUpdate)
{
    // The ship's own update sets its scale from the stance change (1 here); the fade and the charge,
    // updated after it in the same step, have the last word.
    player().m_flux = 60.f;
    devices.pressKey(sf::Keyboard::LShift);
    run(0.3f);
    const float amount = fade().m_amount;
    ASSERT_GT(amount, 0.5f);
    EXPECT_NEAR(scaleOf(player()), 1.f - 0.25f * amount, 1e-4f);
    EXPECT_NEAR(opacityOf(player()), 1.f - 0.65f * amount, 1.f / 255.f);
    devices.releaseKey(sf::Keyboard::LShift);
    run(1.5f);

    aimAt(1000.f, 0.f);
    clickButton(sf::Mouse::Right);
    const float activity = player().m_charge->m_activity;
    ASSERT_GT(activity, 0.f);
    EXPECT_NEAR(scaleOf(player()), 1.f - 0.3f * activity, 1e-4f);
}

TEST_F(PlayerFadeSmokeTest, DuringSpawningAndAfterDeathTheFadeDoesNothing)
{
    struct Case
    {
        const char* what;
        void (*prepare)(PlayerEntity&);
        bool lookKept; // the spawning moves the look itself
    };
    const Case cases[] = {
        {"spawning", [](PlayerEntity& ship) { ship.beginSpawn(); }, false},
        {"dead", [](PlayerEntity& ship) { ship.m_dead = true; }, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.prepare(player());
        player().m_flux = 50.f;
        fade().m_running = true; // as if Shift had been held when it happened
        const float opacity = opacityOf(player());
        steps(10);
        EXPECT_FLOAT_EQ(fade().m_amount, 0.f);
        if (c.lookKept)
        {
            EXPECT_FLOAT_EQ(opacityOf(player()), opacity) << "a wrecked ship must not come back as a ghost";
        }
        fade().m_running = false;
        player().m_dead = false;
        untilPlaying();
    }
}

TEST_F(PlayerFadeSmokeTest, SmokeFollowsSpeedAndTakesTheStanceColoursInTheSameUpdate)
{
    player().components().physics->setVelocity(0.f, 0.f);
    run(1.f);
    EXPECT_EQ(smokeParticles(), 0u) << "a still ship makes no smoke";

    devices.pressKey(sf::Keyboard::D);
    run(1.f);
    EXPECT_GT(smokeParticles(), 5u);
    devices.releaseKey(sf::Keyboard::D);

    EXPECT_EQ(smoke().getComponent<kb::Renderer>()->m_color.r, 120);
    // The World steps in depth order (it sorts at the end of every update), the smoke (below the ship)
    // first: the ship hands it the new stance's colours itself.
    player().m_flux = 50.f;
    devices.pressKey(sf::Keyboard::Space);
    for (int i = 0; i < 120 && player().m_stance == Stance::Green; ++i)
        step();
    devices.releaseKey(sf::Keyboard::Space);
    ASSERT_EQ(player().m_stance, Stance::Red) << "the change never completed";
    const sf::Color red = smoke().getComponent<kb::Renderer>()->m_color;
    EXPECT_EQ(sf::Color(red.r, red.g, red.b), sf::Color(255, 120, 120));
    EXPECT_NEAR(scaleOf(smoke()), 1.7f, 1e-4f);
}

TEST_F(PlayerFadeSmokeTest, AShipThatDiesFadingLeavesNoFadeBehindForItsNextLife)
{
    player().m_flux = 90.f;
    player().m_energy = 40.f; // the passive drain kills it within a second, fading
    devices.pressKey(sf::Keyboard::LShift);
    for (int i = 0; i < 120 && !player().m_dead; ++i)
        step();
    ASSERT_TRUE(player().m_dead);
    EXPECT_FALSE(player().isFading());
    EXPECT_EQ(fade().m_amount, 0.f);
    EXPECT_EQ(fade().m_pulse, 0.f);
    EXPECT_EQ(opacityOf(fade()), 0.f) << "no aura over the wreck";
    devices.releaseKey(sf::Keyboard::LShift);

    player().reset();
    player().beginSpawn();
    untilPlaying();
    step();
    EXPECT_FALSE(player().isFading());
    EXPECT_EQ(opacityOf(player()), 1.f);
    EXPECT_EQ(scaleOf(player()), 1.f);
}

TEST_F(PlayerFadeSmokeTest, ShiftHeldOnAnEmptyTankPulsesNever)
{
    // The fade restarts every half second on the trickle of flux gathered meanwhile and drains it at
    // once: it must never get a pulse out of that.
    auto* near = spawnAt<test::TargetEnemy>(200.f, 0.f);
    player().m_flux = 0.f;
    devices.pressKey(sf::Keyboard::LShift);
    run(5.f);
    EXPECT_EQ(near->damageTaken(), 0.f);

    player().m_flux = 30.f; // with flux, the pulses come as usual
    run(0.6f);
    EXPECT_GE(near->damageTaken(), PlayerFade::PulseDamage);
}
} // namespace
