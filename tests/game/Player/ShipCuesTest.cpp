// The ship's own sounds: the lash's swing, the fade going in and coming out, hits heard louder for more
// energy lost and no faster than ShipCues::HitGap, the low-energy alert and its calm reminder, and the
// moment a stance change becomes possible; none while the game is paused.
#include "Player/PlayerEntity.hpp"
#include "Player/PlayerFade.hpp"
#include "Player/PlayerLash.hpp"
#include "support/ArenaFixture.hpp"

#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/Assets/SoundAsset.hpp>
#include <kobal/System/PausableClock.hpp>
#include <kobal/System/SceneManager.hpp>
#include <kobal/System/Settings.hpp>

#include <string>

namespace
{
class ShipCuesTest : public test::ArenaFixture
{
protected:
    void SetUp() override
    {
        untilPlaying();
        silence();
    }

    void TearDown() override
    {
        kb::SceneManager::paused = false;
        kb::PausableClock::resumeAll();
    }

    static kb::SoundAsset& sound(const std::string& id)
    {
        kb::SoundAsset* found = kb::AssetManager::getSound(id);
        EXPECT_NE(found, nullptr) << id;
        return *found;
    }

    /// Every sound stopped: from here instanceCount() counts the sounds started since (none ends in the
    /// few milliseconds a test takes).
    static void silence()
    {
        for (const char* id :
             {"player_lash", "player_fade_in", "player_fade_out", "player_hit", "energy_low", "stance_ready"})
            sound(id).stopAll();
    }

    static std::size_t heard(const std::string& id) { return sound(id).instanceCount(); }

    /// The volume of the newest instance of `id`, in percent of the sound volume setting; -1 if none.
    static float newestVolume(const std::string& id)
    {
        const kb::SoundAsset& asset = sound(id);
        for (unsigned handle = 4096; handle > 0; --handle)
            if (const sf::Sound* instance = asset.instance(handle))
                return instance->getVolume() * 100.f / kb::Settings::soundVolume();
        return -1.f;
    }
};

TEST_F(ShipCuesTest, TheLashSwingsAloudAndTheFadeIsHeardGoingInAndComingOut)
{
    tapKey(sf::Keyboard::E);
    ASSERT_TRUE(player().m_lash->m_running);
    EXPECT_EQ(heard("player_lash"), 1u);
    EXPECT_NEAR(newestVolume("player_lash"), PlayerLash::SwingVolume, 0.01f);
    run(0.2f);
    EXPECT_EQ(heard("player_lash"), 1u) << "one swing, one sound";

    player().m_flux = 50.f;
    devices.pressKey(sf::Keyboard::LShift);
    step();
    ASSERT_TRUE(player().isFading());
    EXPECT_EQ(heard("player_fade_in"), 1u);
    EXPECT_EQ(heard("player_fade_out"), 0u);
    run(0.5f);
    EXPECT_EQ(heard("player_fade_in"), 1u) << "held, the fade is heard going in only once";
    devices.releaseKey(sf::Keyboard::LShift);
    step();
    ASSERT_FALSE(player().isFading());
    EXPECT_EQ(heard("player_fade_out"), 1u);
    run(0.5f);
    EXPECT_EQ(heard("player_fade_out"), 1u);

    // A fade that runs dry comes out aloud too.
    run(0.1f); // past the cooldown
    silence();
    player().m_flux = 2.f;
    devices.pressKey(sf::Keyboard::LShift);
    run(0.5f);
    EXPECT_FALSE(player().isFading());
    EXPECT_EQ(heard("player_fade_in"), 1u);
    EXPECT_EQ(heard("player_fade_out"), 1u);
    devices.releaseKey(sf::Keyboard::LShift);
}

TEST_F(ShipCuesTest, AHitIsHeardLouderForMoreEnergyLostAndABurstOfHitsOnlyOncePerGap)
{
    struct Case
    {
        float damage; // in Green with no flux: the energy lost
        float volume;
    };
    const Case cases[] = {{20.f, ShipCues::HitVolumeLow},
                          {40.f, ShipCues::HitVolumeLow},
                          {126.5f, 0.5f * (ShipCues::HitVolumeLow + ShipCues::HitVolumeHigh)},
                          {400.f, ShipCues::HitVolumeHigh},
                          {3000.f, ShipCues::HitVolumeHigh}};
    float quieter = 0.f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.damage);
        player().m_flux = 0.f;
        player().m_energy = player().m_maxEnergy;
        silence();
        run(0.2f); // past the gap since the last case
        player().takeDamage(c.damage, Harm::GunshipShot);
        step();
        EXPECT_EQ(heard("player_hit"), 1u);
        EXPECT_NEAR(newestVolume("player_hit"), c.volume, 0.1f);
        EXPECT_GE(newestVolume("player_hit"), quieter);
        quieter = newestVolume("player_hit");
    }

    // Five hits in a row, one a step, and two in one step: heard once per gap of 90 ms.
    silence();
    run(0.2f);
    const int before = player().m_hits.count;
    for (int i = 0; i < 5; ++i)
    {
        player().takeDamage(50.f, Harm::GunshipShot);
        step();
    }
    EXPECT_EQ(heard("player_hit"), 1u) << "83 ms of hits";
    steps(1);
    player().takeDamage(50.f, Harm::GunshipShot);
    player().takeDamage(50.f, Harm::GunshipShot);
    step();
    EXPECT_EQ(heard("player_hit"), 2u) << "the gap had passed: one sound for the step's two hits";
    EXPECT_EQ(player().m_hits.count, before + 7) << "every hit counted, if not heard";
}

TEST_F(ShipCuesTest, LowEnergyAlertsAtTheCrossingThenRemindsCalmlyWhileItStaysLow)
{
    player().m_energy = 0.13f * player().m_maxEnergy;
    run(1.f);
    EXPECT_EQ(heard("energy_low"), 0u);
    player().m_energy = 0.11f * player().m_maxEnergy;
    step();
    EXPECT_EQ(heard("energy_low"), 1u);
    EXPECT_NEAR(newestVolume("energy_low"), ShipCues::LowEnergyVolume, 0.01f);
    run(ShipCues::LowEnergyRepeat.asSeconds() - 0.1f);
    EXPECT_EQ(heard("energy_low"), 1u) << "no nagging";
    run(0.2f);
    EXPECT_EQ(heard("energy_low"), 2u);
    EXPECT_NEAR(newestVolume("energy_low"), ShipCues::LowEnergyRepeatVolume, 0.01f);

    // Back up: silent; down again: the alert again, at once.
    player().m_energy = 0.5f * player().m_maxEnergy;
    run(7.f);
    EXPECT_EQ(heard("energy_low"), 2u);
    player().m_energy = 0.1f * player().m_maxEnergy;
    step();
    EXPECT_EQ(heard("energy_low"), 3u);
}

TEST_F(ShipCuesTest, AStanceChangeIsAnnouncedWhenItFirstBecomesPossible)
{
    player().m_flux = 0.f;
    step();
    player().m_flux = 4.9f;
    step();
    EXPECT_EQ(heard("stance_ready"), 0u);
    player().m_flux = 5.f;
    step();
    EXPECT_EQ(heard("stance_ready"), 1u);
    run(2.f);
    EXPECT_EQ(heard("stance_ready"), 1u) << "announced once, not every frame";

    // Spent and gathered again soon after: not announced twice within the gap.
    player().m_flux = 0.f;
    step();
    player().m_flux = 6.f;
    step();
    EXPECT_EQ(heard("stance_ready"), 1u);

    // A change spends the flux: when it is gathered again, the next change is announced.
    devices.pressKey(sf::Keyboard::Space);
    run(1.1f);
    devices.releaseKey(sf::Keyboard::Space);
    step();
    ASSERT_EQ(player().m_stance, Stance::Red);
    EXPECT_EQ(heard("stance_ready"), 1u) << "nothing while it charged";
    player().m_flux = 0.f;
    run(ShipCues::StanceReadyGap.asSeconds());
    player().m_flux = 5.f;
    step();
    EXPECT_EQ(heard("stance_ready"), 2u);
}

TEST_F(ShipCuesTest, NothingIsHeardWhileTheGameIsPaused)
{
    player().m_energy = 0.1f * player().m_maxEnergy;
    step();
    ASSERT_EQ(heard("energy_low"), 1u);
    kb::SceneManager::paused = true;
    kb::PausableClock::pauseAll();
    devices.pressKey(sf::Keyboard::E);
    player().m_flux = 50.f;
    run(10.f);
    EXPECT_EQ(heard("energy_low"), 1u) << "no reminder";
    EXPECT_EQ(heard("player_lash"), 0u);
    EXPECT_EQ(heard("stance_ready"), 0u);
    devices.releaseKey(sf::Keyboard::E);

    // Resumed, the paused time does not count towards the reminder.
    kb::SceneManager::paused = false;
    kb::PausableClock::resumeAll();
    step();
    EXPECT_EQ(heard("stance_ready"), 1u);
    run(ShipCues::LowEnergyRepeat.asSeconds() - 0.5f);
    EXPECT_EQ(heard("energy_low"), 1u);
    run(0.6f);
    EXPECT_EQ(heard("energy_low"), 2u);
}
} // namespace
