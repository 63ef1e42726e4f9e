// The enemies' sounds: the gunships' and the turrets' shots, quieter from afar and no faster than their gap
// from all the ships together, and the boss's changes of tactic.
#include "Bullets/EnemyBasicBullet.hpp"
#include "Bullets/EnemyRotaryBullet.hpp"
#include "Effects/ExplosionEffect.hpp"
#include "Enemies/EnemyBasic.hpp"
#include "Enemies/EnemyBossRed.hpp"
#include "Enemies/EnemyRotary.hpp"
#include "Player/PlayerEntity.hpp"
#include "Shared/SoundCue.hpp"
#include "support/ArenaFixture.hpp"

#include <kobal/Game/Components/Physics.hpp>
#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/Assets/SoundAsset.hpp>
#include <kobal/System/Settings.hpp>

#include <string>

namespace
{
class EnemyCuesTest : public test::ArenaFixture
{
protected:
    void SetUp() override { untilPlaying(); }

    static kb::SoundAsset& sound(const std::string& id) { return *kb::AssetManager::getSound(id); }

    /// The newest live instance of `id`, or null.
    static const sf::Sound* newest(const std::string& id)
    {
        for (unsigned handle = 4096; handle > 0; --handle)
            if (const sf::Sound* instance = sound(id).instance(handle))
                return instance;
        return nullptr;
    }

    static float percentOf(const sf::Sound& instance)
    {
        return instance.getVolume() * 100.f / kb::Settings::soundVolume();
    }

    /// Keeps the ship where it is, full of energy, however the enemies shoot at it.
    void holdShip(float x, float y)
    {
        player().components().physics->setPosition(x, y);
        player().components().physics->setVelocity(0.f, 0.f);
        player().m_energy = player().m_maxEnergy;
    }
};

TEST_F(EnemyCuesTest, FarFireIsQuieterAndBeyondTheScreenSilent)
{
    struct Case
    {
        float distance;
        float gain;
    };
    const Case cases[] = {{0.f, 1.f},      {500.f, 1.f},    {1350.f, 0.625f},
                          {2200.f, 0.25f}, {2600.f, 0.25f}, {2601.f, 0.f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(soundcue::distanceGain(c.distance), c.gain) << c.distance;

    // Three shots in one step are heard once; another after the gap, at the volume its distance leaves.
    sound("enemy_shot").stopAll();
    run(0.2f);
    for (int i = 0; i < 3; ++i)
        soundcue::enemyFire("enemy_shot", {0.f, 0.f}, {1350.f, 0.f}, 40.f, sf::milliseconds(70));
    EXPECT_EQ(sound("enemy_shot").instanceCount(), 1u);
    ASSERT_NE(newest("enemy_shot"), nullptr);
    EXPECT_NEAR(percentOf(*newest("enemy_shot")), 0.625f * 40.f, 0.01f);
    steps(4);
    soundcue::enemyFire("enemy_shot", {0.f, 0.f}, {10.f, 0.f}, 40.f, sf::milliseconds(70));
    EXPECT_EQ(sound("enemy_shot").instanceCount(), 1u) << "67 ms: within the gap";
    step();
    soundcue::enemyFire("enemy_shot", {0.f, 0.f}, {3000.f, 0.f}, 40.f, sf::milliseconds(70));
    EXPECT_EQ(sound("enemy_shot").instanceCount(), 1u) << "too far to be heard";
    soundcue::enemyFire("enemy_shot", {0.f, 0.f}, {10.f, 0.f}, 40.f, sf::milliseconds(70));
    EXPECT_EQ(sound("enemy_shot").instanceCount(), 2u);
    EXPECT_NEAR(percentOf(*newest("enemy_shot")), 40.f, 0.01f);
}

TEST_F(EnemyCuesTest, GunshipsAndTurretsAreHeardAsTheyFire)
{
    struct Case
    {
        const char* sound;
        float volume;
    };
    const Case cases[] = {{"enemy_shot", EnemyGunship::ShotVolume},
                          {"enemy_turret", EnemyRotary::VolleyVolume}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.sound);
        const bool gunship = std::string(c.sound) == "enemy_shot";
        if (gunship)
            spawnAt<EnemyBasic>(0.f, -400.f);
        else
            spawnAt<EnemyRotary>(0.f, -700.f);
        sound(c.sound).stopAll();
        const auto fired = [&]
        { return gunship ? countOf<EnemyBasicBullet>() > 0 : countOf<EnemyRotaryBullet>() > 0; };
        for (int i = 0; i < 60 * 8 && !fired(); ++i)
        {
            holdShip(0.f, 0.f);
            step();
        }
        ASSERT_TRUE(fired());
        EXPECT_EQ(sound(c.sound).instanceCount(), 1u);
        ASSERT_NE(newest(c.sound), nullptr);
        EXPECT_LE(percentOf(*newest(c.sound)), c.volume + 0.01f);
        EXPECT_GE(percentOf(*newest(c.sound)), 0.6f * c.volume) << "close by: little quieter";
    }
}

TEST_F(EnemyCuesTest, ShipsBlowingUpTogetherAreHeardAsOneBlast)
{
    const auto heard = []
    { return sound("explosion_1").instanceCount() + sound("explosion_2").instanceCount(); };
    sound("explosion_1").stopAll();
    sound("explosion_2").stopAll();
    run(0.1f);
    // Twelve in one step, as the ship's death blast makes them: in phase they would clip the mix.
    for (int i = 0; i < 12; ++i)
        kb::World::spawn<ExplosionEffect>(player());
    EXPECT_EQ(heard(), 1u);
    steps(2);
    kb::World::spawn<ExplosionEffect>(player());
    EXPECT_EQ(heard(), 1u) << "33 ms later: seen, not heard";
    run(ExplosionEffect::SoundGap.asSeconds());
    kb::World::spawn<ExplosionEffect>(player());
    EXPECT_EQ(heard(), 2u);
}

TEST_F(EnemyCuesTest, TheBossIsHeardChangingItsTactic)
{
    holdShip(1100.f, 0.f);
    auto* boss = spawnAt<EnemyBossRed>(0.f, 0.f);
    step();
    struct Case
    {
        BossPhase phase;
        std::size_t horns;
        std::size_t shields;
        float hornPitch;
    };
    // Attack -> leeches (the horn a tone up) -> back to the centre (silent) -> shielded -> attack.
    const Case cases[] = {{BossPhase::SpawnLeeches, 1, 0, 1.189f},
                          {BossPhase::ReturnToCentre, 0, 0, 0.f},
                          {BossPhase::Shielded, 0, 1, 0.f},
                          {BossPhase::Attack, 1, 0, 1.f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.phase));
        // Only the change into this phase is heard from here: what played before is stopped, and a
        // stopped sound is forgotten at the start of the next step. Counting what still plays would
        // depend on how fast the machine runs the steps against the sounds' own time.
        sound("boss_phase").stopAll();
        sound("boss_shield").stopAll();
        holdShip(1100.f, 0.f);
        step();
        for (int i = 0; i < 60 * 30 && boss->m_phase != c.phase; ++i)
        {
            holdShip(1100.f, 0.f);
            step();
        }
        ASSERT_EQ(boss->m_phase, c.phase);
        EXPECT_EQ(sound("boss_phase").instanceCount(), c.horns);
        EXPECT_EQ(sound("boss_shield").instanceCount(), c.shields);
        if (c.horns > 0)
        {
            ASSERT_NE(newest("boss_phase"), nullptr);
            EXPECT_FLOAT_EQ(newest("boss_phase")->getPitch(), c.hornPitch);
        }
    }
}
} // namespace
