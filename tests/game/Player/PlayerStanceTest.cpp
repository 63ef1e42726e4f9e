#include "Player/PlayerEntity.hpp"
#include "support/ArenaFixture.hpp"
#include "support/PlayerProbes.hpp"
#include "support/TargetEnemy.hpp"

#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/Assets/SoundAsset.hpp>

using test::postedCount;
using test::scaleOf;
using test::velocityOf;

namespace
{
class PlayerStanceTest : public test::ArenaFixture
{
protected:
    void SetUp() override { untilPlaying(); }

    std::size_t chargeSounds() const
    {
        return kb::AssetManager::getSound("player_stance_charge")->instanceCount();
    }
};

TEST_F(PlayerStanceTest, AChangeNeedsFivePercentFluxAndAFreshPressOfSpace)
{
    struct Case
    {
        float flux;
        bool starts;
    };
    const Case cases[] = {{4.9f, false}, {5.f, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.flux);
        player().m_flux = c.flux;
        devices.pressKey(sf::Keyboard::Space);
        step();
        EXPECT_EQ(player().m_stanceChanging, c.starts);
        EXPECT_EQ(chargeSounds() > 0, c.starts);
        // However long Space is held, a refusal is posted once and never turns into a change.
        run(2.f);
        EXPECT_EQ(postedCount("Stance change requires flux"), c.starts ? 0 : 1);
        EXPECT_EQ(player().m_stance, c.starts ? Stance::Red : Stance::Green);
        devices.releaseKey(sf::Keyboard::Space);
        run(1.5f);
        player().setStance(Stance::Green);
        GameGlobals::get()->m_gameMessage->m_message.clear();
    }
}

TEST_F(PlayerStanceTest, ReleasingSpaceEarlyStillSwitchesAndTheShockWaveReachesFiveTimesTheFluxPlus500)
{
    // Flux 20 at the start: the wave reaches 600 pixels and pushes at (20 x 5.5 + 150) x 50.
    auto* inside = spawnAt<test::TargetEnemy>(590.f, 0.f);
    auto* outside = spawnAt<test::TargetEnemy>(0.f, -610.f);
    step();
    player().m_flux = 20.f;
    devices.pressKey(sf::Keyboard::Space);
    run(0.3f);
    EXPECT_TRUE(player().m_stanceChanging);
    EXPECT_NEAR(scaleOf(player()), 1.f - 0.25f * player().m_stanceProgress, 1e-4f)
        << "the ship shrinks while charging";
    EXPECT_LT(player().m_flux, 20.f) << "the change converts flux";

    devices.releaseKey(sf::Keyboard::Space);
    step();
    EXPECT_FALSE(player().m_stanceChanging);
    EXPECT_EQ(player().m_stance, Stance::Red);
    // Set to 1.4 on completion and eased in the same update.
    EXPECT_NEAR(player().m_stanceProgress, 1.4f * 11.f / 12.f, 1e-4f);
    EXPECT_NEAR(scaleOf(player()), 1.f + 0.65f * player().m_stanceProgress, 1e-4f);
    EXPECT_GT(velocityOf(*inside).x, 50.f) << "pushed away from the ship";
    EXPECT_FLOAT_EQ(velocityOf(*outside).Length(), 0.f);
}

TEST_F(PlayerStanceTest, HoldingSpaceForASecondTurnsTheFluxIntoEnergy)
{
    player().m_energy = 10000.f;
    player().m_flux = 20.f;
    devices.pressKey(sf::Keyboard::Space);
    const float before = player().m_energy;
    run(1.f);
    EXPECT_FALSE(player().m_stanceChanging) << "completes by itself after one second";
    EXPECT_EQ(player().m_stance, Stance::Red);
    // Each flux point is worth 0.69 % of max energy, a little more while energy is low (k = 1.1 here).
    const float gained = player().m_energy - before;
    EXPECT_GT(gained, 20.f * 0.69f * 200.f * 1.05f - 70.f);
    EXPECT_LT(gained, 20.f * 0.69f * 200.f * 1.1f);
    EXPECT_LT(player().m_flux, 1.f) << "all converted; what is left was gathered meanwhile";

    // Still held: the latch keeps a second change from starting.
    run(1.f);
    EXPECT_FALSE(player().m_stanceChanging);
    EXPECT_EQ(player().m_stance, Stance::Red);
}
} // namespace
