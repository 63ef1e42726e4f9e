/*
 * Checks how ships and bullets come out of their prefab files, and how references to an actor end
 * when it is destroyed. Prefab text is joined from JSON blocks, written to a file and loaded by
 * two enemies in turn, so a lacking component shows both in isComplete() and in the fixture's
 * reports. The remaining tests use the game's own prefabs, then follow a fired bullet and the
 * shared globals past the loss of the actor they refer to. That loss is checked only after a
 * step().
 */
#include "support/ArenaFixture.hpp"
#include "support/PrefabFiles.hpp"

#include "Actors/DamageReport.hpp"
#include "Bullets/BulletEntityBase.hpp"
#include "Enemies/EnemyBasic.hpp"
#include "Enemies/EnemyEntityBase.hpp"
#include "Enemies/EnemyHeavy.hpp"
#include "Enemies/EnemyHugger.hpp"
#include "Enemies/EnemyRotary.hpp"
#include "Hud/GameMessage.hpp"
#include "Player/PlayerEntity.hpp"
#include "Shared/GameGlobals.hpp"

#include <kobal/Game/Components/Physics.hpp>
#include <kobal/Game/Components/Transform.hpp>
#include <kobal/Game/ParticleEntity.hpp>
#include <kobal/System/Math.hpp>

#include <box2d/b2_body.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
/// An enemy built from any prefab, as a broken data file would build it.
class TestEnemy : public EnemyEntityBase
{
public:
    explicit TestEnemy(const std::string& prefab) : EnemyEntityBase(prefab) {}

protected:
    // Both overrides are empty, so whatever an incomplete enemy does while the world runs comes
    // from its base class.
    void behave() override {}
    void onKilled(const DamageReport&) override {}
};

class TestBullet : public BulletEntityBase
{
public:
    explicit TestBullet(const std::string& prefab = "data/bullets/enemy_basic.kbl") : BulletEntityBase(prefab)
    {
        // Assigned after the base constructor has run, so it replaces any value left there; the
        // damage report below must show the same 40.
        m_damage = 40.f;
    }

protected:
    void steer() override {}
    bool onHit(kb::Entity*) override { return true; }
};

const char* const Body = R"("physics": {"shape": "circle", "bodytype": "dynamic", "radius": 20})";
const char* const Picture = R"("renderer": {"texture": "enemy_basic"})";
const char* const Place = R"("transform": {})";

// Joins blocks into one prefab: {Place, Picture} gives {"components": {"transform": {},
// "renderer": {...}}}. Blocks are not checked, so each must be a whole "name": {...} pair; an
// empty list still gives valid JSON.
std::string prefab(std::initializer_list<const char*> blocks)
{
    std::string text = R"({"components": {)";
    // Empty for the first block only, since JSON allows no comma before the first member or after
    // the last.
    const char* separator = "";
    for (const char* block : blocks)
    {
        text += separator;
        text += block;
        separator = ", ";
    }
    return text + "}}";
}

class ActorBaseTest : public test::ArenaFixture
{
protected:
    test::PrefabFiles files;
};

struct MissingBlockCase
{
    // Used for both the prefab's file name and the test's suffix, so it must be unique and hold
    // only letters, digits and underscores.
    const char* name;
    std::string text;
    const char* missing;
};

class MissingComponentTest : public ActorBaseTest, public ::testing::WithParamInterface<MissingBlockCase>
{
};

TEST_P(MissingComponentTest, AnEnemyWhosePrefabLacksAComponentIsReportedOnceAndStaysInert)
{
    const MissingBlockCase& fault = GetParam();
    const std::string path = files.write(std::string(fault.name) + ".kbl", fault.text);

    TestEnemy* first = spawnAt<TestEnemy>(100.f, 0.f, path);
    // Counted after the first spawn instead of assumed to be one, as a prefab may lack several
    // components. The second spawn and the run must not raise it.
    const std::size_t reported = reports.count("needs a '");
    TestEnemy* second = spawnAt<TestEnemy>(200.f, 0.f, path);
    run(0.5f);

    EXPECT_FALSE(first->isComplete());
    EXPECT_FALSE(second->isComplete());
    EXPECT_EQ(reports.count(std::string("needs a '") + fault.missing + "'"), 1u);
    EXPECT_EQ(reports.count("needs a '"), reported) << "one report for the prefab, not one per ship";
    EXPECT_EQ(countOf<TestEnemy>(), 2u);
}

// The last two cases provide no component at all, and both expect the report to name transform.
INSTANTIATE_TEST_SUITE_P(Faults, MissingComponentTest,
                         ::testing::Values(MissingBlockCase{"no_body", prefab({Place, Picture}), "physics"},
                                           MissingBlockCase{"no_picture", prefab({Place, Body}), "renderer"},
                                           MissingBlockCase{"nothing", "{}", "transform"},
                                           MissingBlockCase{"not_json", "{ broken", "transform"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActorBaseTest, TheGameShipsFindAllTheirComponentsAndReportNothing)
{
    const ActorEntityBase* ships[] = {&player(), spawnAt<EnemyBasic>(300.f, 0.f),
                                      spawnAt<EnemyHeavy>(600.f, 0.f), spawnAt<EnemyHugger>(900.f, 0.f),
                                      spawnAt<EnemyRotary>(1200.f, 0.f)};
    TestBullet* bullet = spawnAt<TestBullet>(0.f, 3000.f); // clear of the ships: a bullet ends on contact
    step();
    for (const ActorEntityBase* ship : ships)
        EXPECT_TRUE(ship->isComplete());
    EXPECT_TRUE(bullet->isComplete());
    for (const test::Report& report : reports.all())
        ADD_FAILURE() << report.text;
}

TEST_F(ActorBaseTest, FireBulletLaunchesFromTheShooterAlongTheAngleAndRemembersItsOwner)
{
    EnemyBasic* enemy = spawnAt<EnemyBasic>(300.f, -200.f);
    step();
    TestBullet* bullet = kb::World::spawn<TestBullet>();
    const float angle = kb::math::toRadians(90.f);
    // From (300, -200), 50 pixels along 90 degrees ends at x = 300 + 50 * 0 and y = -200 + 50 * 1
    // = -150. Speed 12 along that angle is the velocity (0, 12), compared unscaled, while
    // positions are converted to pixels.
    enemy->fireBullet(bullet, angle, 50.f, 12.f);

    EXPECT_EQ(bullet->m_owner.get(), enemy);
    EXPECT_FLOAT_EQ(bullet->m_speed, 12.f);
    EXPECT_FLOAT_EQ(bullet->m_angle, angle);
    const b2Body* body = bullet->components().physics->getBody();
    ASSERT_NE(body, nullptr);
    EXPECT_NEAR(body->GetPosition().x * kb::PIXELS_PER_METRE, 300.f, 0.01f);
    EXPECT_NEAR(body->GetPosition().y * kb::PIXELS_PER_METRE, -150.f, 0.01f);
    EXPECT_NEAR(body->GetLinearVelocity().x, 0.f, 1e-4f);
    EXPECT_NEAR(body->GetLinearVelocity().y, 12.f, 1e-4f);

    const DamageReport report(bullet);
    EXPECT_FLOAT_EQ(report.damage, 40.f);
    EXPECT_NEAR(report.angle, angle, 1e-4f);

    // Only the shooter goes; the bullet must outlast the step, because its owner is read from it
    // afterwards.
    enemy->destroy();
    step();
    EXPECT_EQ(bullet->m_owner.get(), nullptr) << "the owner is gone, its address may be someone else's";
}

TEST_F(ActorBaseTest, TheSharedRecordNamesThePlayerAndEffectsUntilTheyAreGone)
{
    // A reference, so the check after the player's end reads the live record and not an earlier
    // copy.
    const GameGlobals& globals = *GameGlobals::get();
    EXPECT_EQ(globals.m_player.get(), &player());
    EXPECT_NE(globals.m_impactParticles.get(), nullptr);
    EXPECT_NE(globals.m_impactBitsParticles.get(), nullptr);
    EXPECT_NE(globals.m_gameMessage.get(), nullptr);

    player().destroy();
    step();
    EXPECT_EQ(globals.m_player.get(), nullptr);
}
} // namespace
