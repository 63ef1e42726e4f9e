#include "Runs/RunTally.hpp"
#include "Enemies/EnemyBasic.hpp"
#include "Enemies/EnemyBossRed.hpp"
#include "Enemies/EnemyHugger.hpp"
#include "Player/PlayerBullet.hpp"
#include "Player/PlayerEntity.hpp"
#include "Shared/GameGlobals.hpp"
#include "support/ArenaFixture.hpp"

#include <kobal/Game/World.hpp>

#include <functional>

namespace
{
class RunTallyTest : public test::ArenaFixture
{
protected:
    void SetUp() override
    {
        untilPlaying();
        tally().begin();
    }

    static RunTally& tally() { return GameGlobals::get()->m_runTally; }

    /// A hit that kills anything but the boss outright, dealt by `source`.
    static DamageReport fatalHit(kb::Entity* source)
    {
        DamageReport report;
        report.source = source;
        report.damage = 100000.f;
        return report;
    }
};
} // namespace

// Every death passes through one place; only those the player dealt count, each once, however often the
// wreck is hit again in the same step.
TEST_F(RunTallyTest, AnEnemyCountsOnceAndOnlyWhenThePlayerDestroyedIt)
{
    struct Case
    {
        const char* killer;
        std::function<kb::Entity*(PlayerEntity&)> source;
        int destroyed;
    };
    const Case cases[] = {
        {"the player (a bolt, its splash, the charge, the lash, a fade pulse)",
         [](PlayerEntity& player) { return &player; }, 1},
        {"another enemy's shot", [](PlayerEntity&) { return kb::World::spawn<EnemyBasic>(); }, 0},
        {"a hugger blowing up, or its hunt running out",
         [](PlayerEntity&) { return kb::World::spawn<EnemyHugger>(); }, 0},
        {"no one (the player's wreck blowing up)", [](PlayerEntity&) { return nullptr; }, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.killer);
        tally().begin();
        auto* enemy = spawnAt<EnemyBasic>(600.f, 0.f);
        kb::Entity* source = c.source(player());
        step();
        EXPECT_TRUE(enemy->takeDamage(fatalHit(source)));
        EXPECT_FALSE(enemy->takeDamage(fatalHit(source))) << "the wreck only shows sparks";
        EXPECT_FALSE(enemy->takeDamage(fatalHit(&player())));
        EXPECT_EQ(tally().figures().destroyed, c.destroyed);
        EXPECT_EQ(tally().figures().bosses, 0);
        step();
    }
}

TEST_F(RunTallyTest, TheCannonsBoltsCountTheirKills)
{
    player().m_energy = player().m_maxEnergy = 100000.f; // the target fires back
    aimAt(player().worldPosition().x + 1000.f, player().worldPosition().y);
    spawnAt<EnemyBasic>(player().worldPosition().x + 350.f, player().worldPosition().y);
    step();
    devices.pressButton(sf::Mouse::Left);
    for (int i = 0; i < 600 && countOf<EnemyBasic>() > 0; ++i)
        step();
    devices.releaseButton(sf::Mouse::Left);
    ASSERT_EQ(countOf<EnemyBasic>(), 0u) << "the bolts did not bring the fighter down";
    EXPECT_EQ(tally().figures().destroyed, 1);
}

TEST_F(RunTallyTest, TheBossCountsAsAnEnemyAndAsABossBeaten)
{
    auto* boss = spawnAt<EnemyBossRed>(0.f, 0.f);
    step();
    DamageReport report = fatalHit(&player());
    report.damage = boss->m_health / boss->m_damageFactor;
    ASSERT_TRUE(boss->takeDamage(report));
    EXPECT_EQ(tally().figures().destroyed, 1);
    EXPECT_EQ(tally().figures().bosses, 1);
}

// The run is over for the tally when the player dies: the blast of the wreck and whatever the player's
// shots still destroy afterwards are not the player's doing any more.
TEST_F(RunTallyTest, NothingCountsFromThePlayersDeathOn)
{
    auto* near = spawnAt<EnemyBasic>(player().worldPosition().x + 400.f, player().worldPosition().y);
    auto* far = spawnAt<EnemyBasic>(player().worldPosition().x + 4000.f, player().worldPosition().y);
    step();
    player().m_energy = 0.f;
    step();
    ASSERT_TRUE(player().m_dead);
    step(); // an entity the blast marked before its turn in the walk goes in the next update
    EXPECT_FALSE(kb::World::exists(near)) << "the wreck's blast destroys what is close";
    ASSERT_TRUE(far->takeDamage(fatalHit(&player())));
    EXPECT_EQ(tally().figures().destroyed, 0);
}

TEST_F(RunTallyTest, OnlyARunUnderWayCounts)
{
    const auto killOne = [this]
    {
        auto* enemy = spawnAt<EnemyBasic>(600.f, 0.f);
        step();
        enemy->takeDamage(fatalHit(&player()));
        step();
    };
    tally() = RunTally();
    killOne();
    EXPECT_EQ(tally().figures().destroyed, 0) << "no game";

    tally().begin();
    killOne();
    EXPECT_TRUE(tally().end());
    EXPECT_FALSE(tally().end()) << "a run ends once";
    killOne();
    EXPECT_EQ(tally().figures().destroyed, 1) << "the ended run keeps its figures";

    tally().begin();
    EXPECT_EQ(tally().figures().destroyed, 0) << "a new run starts from nothing";
}
