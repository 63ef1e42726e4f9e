/*
 * Checks that a digest of the game's state tells apart states that differ by a single bit, and
 * holds still while the game is paused. The hash test fills pairs of bare digests without a game;
 * the fixture's tests start a real one through the menu and read its digest before and after a
 * change. Both tables carry a label for each case, printed when it fails.
 */
#include "Scene/StateDigest.hpp"
#include "Enemies/EnemyEntityBase.hpp"
#include "Player/PlayerEntity.hpp"
#include "Scene/GameScene.hpp"
#include "Shared/GameGlobals.hpp"
#include "support/GameHarness.hpp"

#include <kobal/Game/Components/Physics.hpp>
#include <kobal/Game/Components/Transform.hpp>
#include <kobal/Game/World.hpp>
#include <kobal/System/SceneManager.hpp>

#include <cmath>
#include <functional>
#include <limits>

namespace
{
// The nearest float above: 1.f gives 1 + 2^-23, and zero gives the smallest denormal, so even a
// ship at rest gets a different speed.
float nextUp(float value)
{
    return std::nextafter(value, std::numeric_limits<float>::infinity());
}

class StateDigestTest : public test::GameHarness
{
protected:
    /// A game 4 s in: the ship flies and the first waves are on their way.
    StateDigestTest()
    {
        // The menu needs drawn frames before it can take the click.
        frames(2);
        clickAt(mainItemPoint(0));
        run(4.f);
    }

    // The first enemy in the world's order. With none in the field it throws, which fails the test
    // instead of handing back a null to write through.
    EnemyEntityBase& anEnemy() const
    {
        for (const auto& entity : kb::World::getEntities())
            if (auto* enemy = dynamic_cast<EnemyEntityBase*>(entity.get()))
                return *enemy;
        throw std::runtime_error("no enemy in the field");
    }
};
} // namespace

// Each pair of fillings must give two digests: a replay that drifted by one bit must not pass.
TEST(StateDigestHashTest, EveryValueCountsByItsBitsAndItsPlace)
{
    using Fill = std::function<void(StateDigest&)>;
    // 0.f == -0.f holds although their sign bits differ, so the first pair catches a digest that
    // compares floats by value.
    const struct
    {
        const char* what;
        Fill one, other;
    } cases[] = {
        {"zero and minus zero", [](StateDigest& d) { d.addFloat(0.f); },
         [](StateDigest& d) { d.addFloat(-0.f); }},
        {"one ulp apart", [](StateDigest& d) { d.addFloat(1.f); },
         [](StateDigest& d) { d.addFloat(nextUp(1.f)); }},
        {"order",
         [](StateDigest& d)
         {
             d.addInteger(1);
             d.addInteger(2);
         },
         [](StateDigest& d)
         {
             // A plain sum or xor would give 3 for both orders.
             d.addInteger(2);
             d.addInteger(1);
         }},
        {"where texts split",
         [](StateDigest& d)
         {
             // Run together, both fillings spell "abc"; only where each text ends tells them
             // apart.
             d.addText("ab");
             d.addText("c");
         },
         [](StateDigest& d)
         {
             d.addText("a");
             d.addText("bc");
         }},
        {"a flag", [](StateDigest& d) { d.addFlag(false); }, [](StateDigest& d) { d.addFlag(true); }},
    };
    for (const auto& c : cases)
    {
        StateDigest one, other;
        c.one(one);
        c.other(other);
        EXPECT_NE(one.value(), other.value()) << c.what;
    }
}

// The least change to anything the game decides shows in the digest; what is only seen does not.
TEST_F(StateDigestTest, TheLeastChangeOfAnyPartOfTheGameChangesTheDigest)
{
    // The cases share one game and their changes add up. One that assigns a value needs the game
    // not to have it yet: a stance already Red would leave the digest as it was.
    const struct
    {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"the ship's place", [&] { player().getComponent<kb::Transform>()->m_position.x += 1.f; }},
        {"the ship's speed by one ulp",
         [&]
         {
             kb::Physics& body = *player().components().physics;
             body.setVelocity(nextUp(body.getVelocity().x), body.getVelocity().y);
         }},
        {"the ship's energy", [&] { player().m_energy -= 1.f; }},
        {"the ship's flux", [&] { player().m_flux = nextUp(player().m_flux); }},
        {"the stance", [&] { player().m_stance = Stance::Red; }},
        {"an enemy's health", [&] { anEnemy().m_health -= 1.f; }},
        {"an enemy's turn", [&] { anEnemy().components().physics->setAngularVelocity(0.5f); }},
        {"the pause", [&] { game().pauseGame(); }},
        {"the boss fight", [&] { GameGlobals::get()->m_bossActive = true; }},
    };
    for (const auto& c : cases)
    {
        const std::uint64_t before = game().stateDigest();
        // Reading must not move the digest, or the check after the change would pass by itself.
        EXPECT_EQ(game().stateDigest(), before) << "the same state, twice";
        c.change();
        EXPECT_NE(game().stateDigest(), before) << c.what;
        if (kb::SceneManager::paused)
            game().resumeGame();
    }
}

TEST_F(StateDigestTest, APausedGameKeepsItsDigestThroughStepsAndFrames)
{
    game().pauseGame();
    // Taken after pausing, since the pause itself counts in the digest.
    const std::uint64_t paused = game().stateDigest();
    frames(30);
    EXPECT_EQ(game().stateDigest(), paused);
    game().resumeGame();
    step();
    EXPECT_NE(game().stateDigest(), paused);
}
