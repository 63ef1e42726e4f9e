#include "Player/PlayerEntity.hpp"
#include "Player/PlayerFade.hpp"
#include "Shared/GameGlobals.hpp"
#include "support/ArenaFixture.hpp"

#include <gtest/gtest.h>

namespace
{
class PlayerDifficultyTest : public test::ArenaFixture
{
protected:
    /// What one thing done to the ship took from it, in `difficulty`.
    struct Outcome
    {
        float energyLost;
        float flux;
    };

    template <typename Act>
    Outcome outcome(Difficulty difficulty, Stance stance, float flux, Act act)
    {
        GameGlobals::get()->m_difficulty = difficulty;
        player().setStance(stance);
        // Well below the full 20000, where a float's steps are fine enough to sum a second of drain.
        player().m_energy = 4000.f;
        player().m_flux = flux;
        act();
        const Outcome result{4000.f - player().m_energy, player().m_flux};
        player().m_fade->m_running = false;
        return result;
    }
};

struct Case
{
    const char* what;
    Stance stance;
    float flux;
    float standardLoss; ///< what Standard takes, as it always has
    float gentleFactor; ///< how much of it Gentle takes
    enum
    {
        Hit,
        HitWhileFading,
        SecondOfDrain
    } act;
    float damage = 0.f;
};
} // namespace

// Gentle takes 0.4 of every enemy's hit and 0.5 of the drain, whatever the stance and the flux add to them;
// Standard takes what it always took; the flux the ship gains is the same in both.
TEST_F(PlayerDifficultyTest, GentleEasesTheHitsAndTheDrainAndStandardStaysAsItWas)
{
    const Case cases[] = {
        {"a gunship's shot in Green", Stance::Green, 0.f, 40.f, 0.4f, Case::Hit, 40.f},
        {"a hugger's blast in Red at half flux", Stance::Red, 50.f, 1000.f * 1.5f * 1.64f, 0.4f, Case::Hit,
         1000.f},
        {"the boss's shot at full flux", Stance::Green, 100.f, 330.f * 3.56f, 0.4f, Case::Hit, 330.f},
        {"a shot that the fade lets through", Stance::Green, 50.f, 0.f, 0.4f, Case::HitWhileFading, 65.f},
        {"a second of drain in Green", Stance::Green, 0.f, 70.f, 0.5f, Case::SecondOfDrain},
        {"a second of drain in Red", Stance::Red, 30.f, 105.f, 0.5f, Case::SecondOfDrain},
        {"a second of overload drain", Stance::Green, 100.f, 70.f * (2470.f * 0.06f * 0.06f + 1.f), 0.5f,
         Case::SecondOfDrain},
    };
    untilPlaying();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto act = [&]
        {
            if (c.act == Case::SecondOfDrain)
                run(1.f);
            else
            {
                player().m_fade->m_running = c.act == Case::HitWhileFading;
                player().takeDamage(c.damage, Harm::GunshipShot);
            }
        };
        const Outcome standard = outcome(Difficulty::Standard, c.stance, c.flux, act);
        const Outcome gentle = outcome(Difficulty::Gentle, c.stance, c.flux, act);
        EXPECT_NEAR(standard.energyLost, c.standardLoss, c.standardLoss * 0.01f + 0.01f);
        EXPECT_NEAR(gentle.energyLost, c.gentleFactor * standard.energyLost, standard.energyLost * 1e-3f);
        EXPECT_EQ(gentle.flux, standard.flux) << "the flux is not eased";
    }
}

// What the ship does is the same in both: its hits on enemies, its own spending of energy, its flux.
TEST_F(PlayerDifficultyTest, TheShipsOwnDamageAndSpendingAreTheSameInBoth)
{
    untilPlaying();
    for (const float flux : {0.f, 60.f, 100.f})
    {
        float multiplier[2] = {};
        float spent[2] = {};
        for (const Difficulty difficulty : difficulty::All)
        {
            const Outcome spending =
                outcome(difficulty, Stance::Red, flux, [&] { player().spendEnergy(500.f); });
            multiplier[static_cast<int>(difficulty)] = player().getDamageMultiplier();
            spent[static_cast<int>(difficulty)] = spending.energyLost;
        }
        EXPECT_EQ(multiplier[0], multiplier[1]) << flux;
        EXPECT_EQ(spent[0], 500.f);
        EXPECT_EQ(spent[1], 500.f);
    }
}
