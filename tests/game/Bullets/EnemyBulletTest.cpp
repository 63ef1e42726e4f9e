#include "Bullets/EnemyBasicBullet.hpp"
#include "Bullets/EnemyRotaryBullet.hpp"
#include "Enemies/EnemyBossRed.hpp"
#include "Enemies/EnemyBossRedBullet.hpp"
#include "Player/PlayerBullet.hpp"
#include "Player/PlayerEntity.hpp"
#include "Shared/GameGlobals.hpp"
#include "support/ArenaFixture.hpp"
#include "support/TargetEnemy.hpp"

#include <kobal/Game/Components/Physics.hpp>
#include <kobal/System/Math.hpp>

#include <cmath>

namespace
{
/// A boss shell whose hit a test can cause by hand.
class ShellProbe : public EnemyBossRedBullet
{
public:
    using EnemyBossRedBullet::onHit;
};

class EnemyBulletTest : public test::ArenaFixture
{
protected:
    void SetUp() override
    {
        untilPlaying();
        m_shooter = spawnAt<test::TargetEnemy>(0.f, -2500.f);
        step();
    }

    /// A bullet of kind T fired by the test's shooter, from `distance` pixels along `degrees`.
    template <typename T>
    T* fire(float degrees, float speed, float distance = 40.f)
    {
        T* bullet = kb::World::spawn<T>();
        m_shooter->fireBullet(bullet, kb::math::toRadians(degrees), distance, speed);
        return bullet;
    }

    test::TargetEnemy* m_shooter = nullptr;
};

TEST_F(EnemyBulletTest, ABulletNeverTouchesItsShooterNorAnotherBullet)
{
    // One starts inside its shooter; two fly head-on through each other.
    const kb::EntityRef<EnemyBasicBullet> inside(fire<EnemyBasicBullet>(0.f, 5.f, 0.f));
    auto* left = spawnAt<test::TargetEnemy>(-3000.f, -2000.f);
    auto* right = spawnAt<test::TargetEnemy>(3000.f, -2000.f);
    auto* east = kb::World::spawn<EnemyBasicBullet>();
    left->fireBullet(east, 0.f, 2900.f, 30.f);
    auto* west = kb::World::spawn<EnemyBasicBullet>();
    right->fireBullet(west, kb::math::Pi, 2900.f, 30.f);
    const kb::EntityRef<EnemyBasicBullet> a(east), b(west);
    steps(30);
    EXPECT_NE(inside.get(), nullptr);
    EXPECT_FLOAT_EQ(m_shooter->damageTaken(), 0.f);
    EXPECT_NE(a.get(), nullptr);
    EXPECT_NE(b.get(), nullptr);
}

TEST_F(EnemyBulletTest, TheBasicShotSpeedsUpWithoutLimitAndExpiresAfter2Point7Seconds)
{
    auto* bullet = fire<EnemyBasicBullet>(180.f, 70.f);
    const kb::EntityRef<EnemyBasicBullet> ref(bullet);
    float previous = bullet->m_speed;
    while (ref.get() && !ref->isDestroyed())
    {
        step();
        const float age = ref->m_ageClock.getElapsedTime().asSeconds();
        const float gain = ref->m_speed - previous;
        previous = ref->m_speed;
        // 25 x (t^2 - 0.01) per update: nothing until 0.1 s, 6 at 0.5 s.
        EXPECT_NEAR(gain, 25.f * std::max(age * age - 0.01f, 0.f), 1e-2f) << age;
        if (!ref->isDestroyed())
        {
            EXPECT_LE(age, EnemyBasicBullet::LifeSeconds);
        }
    }
    EXPECT_GT(previous, 150.f) << "no top speed";
}

TEST_F(EnemyBulletTest, TheRotaryShotHomesForOneSecondThenFliesStraightAndBurstsAt5Point5Seconds)
{
    // Fired away from the ship, which sits below the shooter: it turns toward it for a second.
    auto* bullet = fire<EnemyRotaryBullet>(0.f, 10.f);
    const kb::EntityRef<EnemyRotaryBullet> ref(bullet);
    run(1.f);
    const float turned = ref->m_angle;
    EXPECT_GT(turned, 0.3f) << "toward the ship, clockwise on screen";
    run(1.f);
    EXPECT_FLOAT_EQ(ref->m_angle, turned) << "straight after its first second";
    EXPECT_LE(ref->m_speed, EnemyRotaryBullet::TopSpeed + 15.f * 4.f);
    player().components().physics->setPosition(-5000.f, 5000.f); // out of its way
    run(3.4f);
    ASSERT_NE(ref.get(), nullptr);
    run(0.2f);
    EXPECT_EQ(ref.get(), nullptr) << "burst by itself";
}

TEST_F(EnemyBulletTest, TheBossShellHitsHarderWithTheFuryOfALivingBossOnly)
{
    struct Case
    {
        const char* what;
        bool bossAlive;
        float fury;
        float damage; // from the shell's first hit on
    };
    const Case cases[] = {
        {"fury 5", true, 5.f, 1122.f},
        {"fury 1", true, 1.f, 330.f},
        {"boss gone", false, 5.f, 330.f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto* boss = spawnAt<EnemyBossRed>(-3000.f, 3000.f);
        step(); // the boss arrives, which sets its fury to 1
        boss->m_fury = c.fury;
        auto* shell = kb::World::spawn<ShellProbe>();
        boss->fireBullet(shell, 0.f, 200.f, 1.f);
        if (!c.bossAlive)
            boss->destroy();
        step();
        boss = c.bossAlive ? boss : nullptr;
        if (boss)
            boss->m_fury = c.fury; // as it was before this step's calming
        EXPECT_FLOAT_EQ(shell->getDamage(), EnemyBossRedBullet::BaseDamage);
        EXPECT_TRUE(shell->onHit(&player()));
        EXPECT_NEAR(shell->m_damage, c.damage, 1e-2f);
        shell->destroy();
        if (boss)
            boss->destroy(); // the other one is gone already
        GameGlobals::get()->m_bossActive = false;
        step();
    }
}

TEST_F(EnemyBulletTest, OnlyThePlayersBulletsAreMultipliedByTheStanceAndFlux)
{
    player().setStance(Stance::Red);
    player().m_flux = 50.f;
    auto* enemyShot = fire<EnemyHeavyBullet>(90.f, 1.f);
    auto* bolt = kb::World::spawn<PlayerBullet>();
    player().fireBullet(bolt, 0.f, 50.f, 1.f);
    EXPECT_FLOAT_EQ(enemyShot->getDamage(), 65.f);
    EXPECT_FLOAT_EQ(bolt->getDamage(), 120.f * 1.25f * 1.25f);
}
} // namespace
