/*
 * Checks the dark halo shown while a ship spawns, and that the glow gets its own look back
 * afterwards. The halo borrows the glow's Renderer, so texture and blend mode tell which of the
 * two is on show. One test steps through a whole spawn and compares the alpha with
 * SpawnHalo::darkness(); the other calls reset() in mid-spawn and then spawns again.
 */
#include "Player/SpawnHalo.hpp"
#include "Player/PlayerEntity.hpp"
#include "support/ArenaFixture.hpp"

#include <kobal/Game/Components/Renderer.hpp>
#include <kobal/System/Assets/AssetManager.hpp>

#include <gtest/gtest.h>

namespace
{
class SpawnHaloTest : public test::ArenaFixture
{
protected:
    kb::Renderer& glow() const { return *player().m_glow.get()->getComponent<kb::Renderer>(); }

    bool showsHalo() const
    {
        // Blending by alpha lets a dark picture cover what is behind it, where BlendAdd could only
        // brighten. The glow's alpha is left out, so this holds at darkness 0 too.
        return glow().m_textureAsset == kb::AssetManager::getTexture(SpawnHalo::Texture) &&
               glow().m_blendMode == sf::BlendAlpha;
    }

    /// The glow as the game shows it in play: its own picture, added, in the stance's colour.
    void expectOwnGlow() const
    {
        EXPECT_EQ(glow().m_textureAsset, kb::AssetManager::getTexture("player_glow"));
        EXPECT_EQ(glow().m_blendMode, sf::BlendAdd);
        const sf::Color stance = stanceTraits(player().m_stance).glowColor;
        // Rebuilt from red, green and blue alone, so both sides get alpha 255 and the glow's own
        // alpha cannot fail the check.
        EXPECT_EQ(sf::Color(glow().m_color.r, glow().m_color.g, glow().m_color.b),
                  sf::Color(stance.r, stance.g, stance.b));
        EXPECT_EQ(glow().m_textureRect.width, 256.f);
    }
};

TEST_F(SpawnHaloTest, TheMaterialisingShipSitsOnADarkDiscThatIsGoneWhenItIsWhole)
{
    // With a null texture, showsHalo() could match a glow that has none.
    ASSERT_NE(kb::AssetManager::getTexture(SpawnHalo::Texture), nullptr);
    untilPlaying();
    expectOwnGlow();
    player().reset();
    player().beginSpawn();

    struct Moment
    {
        int steps;      // since the spawn began
        float darkness; // below 0: between none and the deepest, as darkness() has it for the spawn's clock
    };
    const Moment moments[] = {
        {1, 0.f},                // nothing yet
        {18, -1.f},              // deepening before the ship shows
        {45, 0.85f},             // deepest as the ship begins to show
        {66, 0.85f}, {81, -1.f}, // fading as it finishes
    };
    int done = 0;
    for (const Moment& moment : moments)
    {
        SCOPED_TRACE(moment.steps);
        // Moments count from the spawn's start, so just the difference is run: 1, 17, 27, 21, then
        // 15 steps.
        steps(moment.steps - done);
        done = moment.steps;
        ASSERT_EQ(player().m_state, PlayerState::Spawning);
        EXPECT_TRUE(showsHalo());
        const float expected = moment.darkness >= 0.f
                                   ? moment.darkness
                                   : SpawnHalo::darkness(player().m_spawnClock.getElapsedTime().asSeconds());
        EXPECT_NEAR(glow().m_color.a / 255.f, expected, 0.01f);
    }
    // Fixed bounds, because the moments marked -1 take their expected value from darkness()
    // itself.
    EXPECT_GT(SpawnHalo::darkness(0.3f), 0.2f);
    EXPECT_LT(SpawnHalo::darkness(0.3f), 0.8f);
    EXPECT_LT(SpawnHalo::darkness(1.35f), 0.6f);
    EXPECT_EQ(SpawnHalo::darkness(1.5f), 0.f);

    run(0.5f);
    ASSERT_EQ(player().m_state, PlayerState::Playing);
    EXPECT_FALSE(player().m_spawnHalo.isShown());
    expectOwnGlow();
}

TEST_F(SpawnHaloTest, AGameLeftWhileTheShipMaterialisesLeavesTheGlowItsOwn)
{
    untilPlaying();
    player().setStance(Stance::Red);
    player().reset();
    player().beginSpawn();
    run(0.8f);
    ASSERT_TRUE(showsHalo());
    // Cuts the spawn short. The stance goes from Red back to Green, so expectOwnGlow() now wants
    // Green's colour.
    player().reset();
    EXPECT_FALSE(player().m_spawnHalo.isShown());
    expectOwnGlow();
    EXPECT_EQ(player().m_stance, Stance::Green);

    player().beginSpawn();
    run(0.8f);
    EXPECT_TRUE(showsHalo()) << "and the next game has its halo again";
    run(1.f);
    expectOwnGlow();
}
} // namespace
