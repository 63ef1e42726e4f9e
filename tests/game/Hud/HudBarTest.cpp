/*
 * Drives the energy and flux bars through the player that holds them. One test sets the player's
 * values by hand and follows the bars' m_shown from update to update, the other follows isActive()
 * through reset() and beginSpawn().
 */
#include "Hud/HudBar.hpp"
#include "Player/PlayerEntity.hpp"
#include "support/ArenaFixture.hpp"

#include <vector>

namespace
{
class HudBarTest : public test::ArenaFixture
{
};

TEST_F(HudBarTest, BarsEaseAFifthOfTheWayPerUpdateAndNeverShowBelowEmpty)
{
    EXPECT_FLOAT_EQ(player().m_energyBar->m_shown, 1.f) << "energy starts full";
    EXPECT_FLOAT_EQ(player().m_fluxBar->m_shown, 0.f) << "flux starts empty";
    untilPlaying();

    struct Case
    {
        const char* what;
        float energy;
        float flux;
        std::vector<float> energyShown; // after each update
        std::vector<float> fluxShown;
    };
    // An update closes a fifth of the gap to the target. Halved energy goes from 1 towards 0.5: 1
    // - 0.1 = 0.9, then 0.9 - 0.08 = 0.82; flux goes from 0 towards 1: 0.2, then 0.2 + 0.16 =
    // 0.36.
    const std::vector<Case> cases = {
        {"energy halved, flux filled", 10000.f, 100.f, {0.9f, 0.82f, 0.756f}, {0.2f, 0.36f, 0.488f}},
        {"energy below empty", -1.f, 0.f, {0.f}, {0.f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        player().m_energyBar->m_shown = 1.f;
        player().m_fluxBar->m_shown = 0.f;
        for (std::size_t i = 0; i < c.energyShown.size(); ++i)
        {
            // Set anew in each round, so that what the game did to the energy or flux in the last
            // round does not move the target.
            player().m_energy = c.energy;
            player().m_flux = c.flux;
            if (c.energy < 0.f)
                steps(200); // from full, a fifth at a time, until the ease would cross zero
            else
                step();
            EXPECT_NEAR(player().m_energyBar->m_shown, c.energyShown[i], 1e-3f) << i;
            EXPECT_NEAR(player().m_fluxBar->m_shown, c.fluxShown[i], 1e-3f) << i;
            EXPECT_GE(player().m_energyBar->m_shown, 0.f);
        }
    }
}

TEST_F(HudBarTest, BarsAreHiddenUntilTheShipSpawnsAndAfterItIsReset)
{
    EXPECT_TRUE(player().m_energyBar->isActive());
    EXPECT_TRUE(player().m_fluxBar->isActive());
    player().reset();
    EXPECT_FALSE(player().m_energyBar->isActive());
    EXPECT_FALSE(player().m_fluxBar->isActive());
    player().beginSpawn();
    EXPECT_TRUE(player().m_energyBar->isActive());
}
} // namespace
