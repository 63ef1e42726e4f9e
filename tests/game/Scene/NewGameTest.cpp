// Every game starts clean: whatever a game was doing when it ended — a lash or a fade under way, a
// volley or a wave just fired, pickups in flight, a wreck — the next game plays exactly as the first one
// played. Each test plays a first game and records it, then, in the same harness, games that end at
// different awkward moments; after each one, a new game plays the same two seconds as the first, and its
// record must equal the first's, line for line.
#include "support/GameHarness.hpp"

#include "Bullets/BulletEntityBase.hpp"
#include "Enemies/EnemyBossRed.hpp"
#include "Enemies/EnemyEntityBase.hpp"
#include "Hud/GameMessage.hpp"
#include "Menus/MenuScene.hpp"
#include "Pickups/Fluxicle.hpp"
#include "Player/PlayerCharge.hpp"
#include "Player/PlayerEntity.hpp"
#include "Player/PlayerFade.hpp"
#include "Player/PlayerLash.hpp"
#include "Player/PlayerSmoke.hpp"
#include "Scene/GameScene.hpp"
#include "Shared/GameGlobals.hpp"

#include <kobal/Game/Components/ParticleComponent.hpp>
#include <kobal/Game/Components/Physics.hpp>
#include <kobal/Game/Components/Renderer.hpp>
#include <kobal/Game/Components/Transform.hpp>
#include <kobal/Game/ParticleEntity.hpp>
#include <kobal/Particles/ParticleSystem.hpp>
#include <kobal/System/Random.hpp>

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

using kb::SceneManager;

namespace
{
constexpr unsigned GameSeed = 7;

std::string kindOf(const kb::Entity& entity)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(entity).name(), nullptr, nullptr, &status), std::free);
    return status == 0 ? name.get() : typeid(entity).name();
}

std::string exact(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

std::size_t particlesOf(const kb::Entity* entity)
{
    if (!entity || !entity->hasComponent<kb::ParticleComponent>())
        return 0;
    const kb::ParticleSystem* system = entity->getComponent<kb::ParticleComponent>()->getSystem();
    return system ? system->particleCount() : 0;
}

class NewGameTest : public test::GameHarness
{
protected:
    /// From the main menu: a new game at a whole second of the clock (the steps' lengths repeat every
    /// second), with the same random numbers as every other.
    void startGame()
    {
        ASSERT_FALSE(game().isPlaying());
        while (now().asMicroseconds() % 1000000 != 0)
            step();
        kb::reseedRandom(GameSeed);
        clickAt(mainItemPoint(0));
        ASSERT_TRUE(game().isPlaying()) << "the click on \"New game\" did not start a game";
    }

    /// The first seconds of every game: the ship materialises, then flies right, firing.
    std::string playOpening()
    {
        steps(95);
        devices.pressKey(sf::Keyboard::D);
        holdButton(sf::Mouse::Left);
        steps(19);
        devices.releaseKey(sf::Keyboard::D);
        releaseButton(sf::Mouse::Left);
        return record();
    }

    /// Everything a game could leave behind, one line each.
    std::string record() const
    {
        std::ostringstream out;
        std::map<std::string, int> kinds;
        for (const auto& entity : kb::World::getEntities())
            ++kinds[kindOf(*entity)];
        for (const auto& [kind, count] : kinds)
            out << "live " << kind << ": " << count << "\n";

        const GameGlobals& globals = *GameGlobals::get();
        const PlayerEntity& ship = player();
        out << "impact particles: " << particlesOf(globals.m_impactParticles.get()) << "\n"
            << "impact bits particles: " << particlesOf(globals.m_impactBitsParticles.get()) << "\n"
            << "smoke particles: " << particlesOf(ship.m_smoke.get()) << "\n"
            << "charge particles: " << particlesOf(ship.m_charge.get()) << "\n";

        const sf::Vector2f position = ship.worldPosition();
        const b2Vec2 velocity = ship.components().physics->getVelocity();
        out << "position: " << exact(position.x) << ", " << exact(position.y) << "\n"
            << "velocity: " << exact(velocity.x) << ", " << exact(velocity.y) << "\n"
            << "energy: " << exact(ship.m_energy) << "\n"
            << "flux: " << exact(ship.m_flux) << "\n"
            << "stance: " << static_cast<int>(ship.m_stance) << "\n"
            << "stance progress: " << exact(ship.m_stanceProgress) << ", changing " << ship.m_stanceChanging
            << "\n"
            << "state: " << static_cast<int>(ship.m_state) << ", dead " << ship.m_dead << "\n"
            << "fading: " << ship.isFading() << ", amount " << exact(ship.fadeAmount()) << "\n"
            << "opacity: " << static_cast<int>(ship.components().renderer->m_color.a) << "\n"
            << "scale: " << exact(ship.components().transform->m_scale.x) << "\n"
            << "speed limit: " << exact(ship.components().physics->getSpeedLimit()) << "\n"
            << "damping: " << exact(ship.components().physics->getLinearDamping()) << "\n";
        if (const PlayerFade* fade = ship.m_fade.get())
            out << "fade pulse: " << exact(fade->m_pulse) << "\n";
        if (const PlayerLash* lash = ship.m_lash.get())
            out << "lash: running " << lash->m_running << ", progress " << exact(lash->m_progress)
                << ", intensity " << exact(lash->m_intensity) << "\n";
        if (const PlayerCharge* charge = ship.m_charge.get())
            out << "charge: running " << charge->m_running << ", activity " << exact(charge->m_activity)
                << "\n";

        out << "playing: " << game().isPlaying() << ", paused " << SceneManager::paused << ", overlay "
            << SceneManager::overlayActive << "\n"
            << "waves: " << game().waveCount() << ", boss " << globals.m_bossActive << "\n";
        if (const GameMessage* line = globals.m_gameMessage.get())
            out << "message: showing " << line->m_showing << ", waiting " << line->m_queue.size() << "\n";
        return out.str();
    }

    /// Escape, then "Retire" in the pause menu.
    void retire()
    {
        tapKey(sf::Keyboard::Escape);
        ASSERT_TRUE(menu().pauseMode());
        clickAt(mainItemPoint(2));
        ASSERT_FALSE(game().isPlaying());
    }

    /// Steps until `done` holds (at most `seconds`); whether it did.
    bool stepUntil(const std::function<bool()>& done, float seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i)
        {
            if (done())
                return true;
            step();
        }
        return done();
    }

    EnemyBossRed* bringBoss(float distance)
    {
        auto* boss = kb::World::spawn<EnemyBossRed>();
        boss->components().physics->setPosition(distance, 0.f);
        step();
        return boss;
    }

    void keepAlive() { player().m_energy = player().m_maxEnergy; }

    struct Ending
    {
        const char* what;
        std::function<void()> play;
        float menuSeconds;
    };

    /// A first game, recorded; it tells how many steps its first wave took to come.
    void SetUp() override
    {
        frames(2);
        startGame();
        m_first = playOpening();
        ASSERT_NE(m_first.find("live PlayerBullet"), std::string::npos) << "the opening fires";
        m_toFirstWave = 114;
        while (game().waveCount() == 0 && m_toFirstWave < 400)
        {
            step();
            ++m_toFirstWave;
        }
        ASSERT_EQ(game().waveCount(), 1);
        retire();
    }

    /// Plays a game to each ending in turn; after each, a new game must play as the first did.
    void checkAfterEach(const std::vector<Ending>& endings)
    {
        for (const Ending& ending : endings)
        {
            SCOPED_TRACE(ending.what);
            startGame();
            ending.play();
            ASSERT_FALSE(HasFatalFailure());
            ASSERT_FALSE(game().isPlaying());

            // Nothing of the game goes on behind the main menu.
            const float flux = player().m_flux;
            run(ending.menuSeconds);
            EXPECT_EQ(countOf<EnemyEntityBase>(), 0u);
            EXPECT_EQ(countOf<BulletEntityBase>(), 0u);
            EXPECT_EQ(countOf<Fluxicle>(), 0u);
            EXPECT_EQ(player().m_flux, flux) << "pickups reached the hidden ship";

            startGame();
            EXPECT_EQ(playOpening(), m_first);
            retire();
        }
    }

    std::string m_first;
    /// Steps from the start of a game to its first wave.
    int m_toFirstWave = 0;
};

// Waves, shells, leeches and pickups: queued or flying when the game ends.
TEST_F(NewGameTest, WhateverWasOnTheFieldGoesWithTheGame)
{
    checkAfterEach({
        {"paused in the step a wave is due, then retired",
         [&]
         {
             steps(m_toFirstWave - 1);
             devices.pressKey(sf::Keyboard::Escape);
             frame(); // the wave is queued in this step, and the World pauses before it joins
             devices.releaseKey(sf::Keyboard::Escape);
             frame();
             ASSERT_TRUE(SceneManager::paused);
             ASSERT_EQ(game().waveCount(), 1);
             clickAt(mainItemPoint(2));
         },
         1.f},
        {"retired right after the boss's volley",
         [&]
         {
             run(2.f);
             EnemyBossRed* boss = bringBoss(900.f);
             sf::Time charged;
             ASSERT_TRUE(stepUntil(
                 [&]
                 {
                     keepAlive();
                     const sf::Time elapsed = boss->m_cannonClock.getElapsedTime();
                     const bool fired = elapsed < charged;
                     charged = elapsed;
                     return fired;
                 },
                 10.f))
                 << "no volley";
             retire();
         },
         1.f},
        {"retired during the boss's leech spiral, with pickups and shots in flight",
         [&]
         {
             run(2.f);
             EnemyBossRed* boss = bringBoss(0.f); // where the ship is put back when the game ends
             boss->m_phase = BossPhase::SpawnLeeches;
             ASSERT_TRUE(stepUntil(
                 [&]
                 {
                     keepAlive();
                     return boss->m_leechCount >= 6;
                 },
                 5.f));
             for (int i = 0; i < 40; ++i)
                 kb::World::spawn<Fluxicle>(*boss);
             holdButton(sf::Mouse::Left);
             const int leeches = boss->m_leechCount;
             ASSERT_TRUE(stepUntil([&] { return boss->m_leechCount > leeches; }, 1.f));
             releaseButton(sf::Mouse::Left);
             retire();
         },
         3.f},
    });
}

// A lash or a fade under way when the game ends.
TEST_F(NewGameTest, TheLashAndTheFadeEndWithTheGame)
{
    checkAfterEach({
        {"retired in the middle of a lash, then a while in the menu",
         [&]
         {
             run(2.f);
             tapKey(sf::Keyboard::E);
             ASSERT_TRUE(player().m_lash->m_running);
             steps(10);
             retire();
         },
         2.f},
        {"retired in the middle of a fade, with a busy field",
         [&]
         {
             run(3.5f);
             player().m_flux = 80.f;
             devices.pressKey(sf::Keyboard::LShift);
             holdButton(sf::Mouse::Left);
             steps(20);
             ASSERT_TRUE(player().isFading());
             devices.releaseKey(sf::Keyboard::LShift);
             releaseButton(sf::Mouse::Left);
             retire();
         },
         2.f},
    });
}

// A charge or a stance change under way when the game ends.
TEST_F(NewGameTest, TheChargeAndAStanceChangeEndWithTheGame)
{
    checkAfterEach({
        {"retired in the middle of a charge",
         [&]
         {
             run(2.f);
             devices.pressButton(sf::Mouse::Right);
             frame();
             devices.releaseButton(sf::Mouse::Right);
             steps(5);
             ASSERT_TRUE(player().m_charge->m_running);
             retire();
         },
         0.5f},
        {"retired in the middle of a stance change",
         [&]
         {
             run(2.f);
             player().m_flux = 60.f;
             devices.pressKey(sf::Keyboard::Space);
             steps(20);
             ASSERT_TRUE(player().m_stanceChanging);
             devices.releaseKey(sf::Keyboard::Space);
             retire();
         },
         1.f},
    });
}

// The ship dies, fading or in the boss fight.
TEST_F(NewGameTest, ADeathLeavesNothingForTheNextLife)
{
    checkAfterEach({
        {"the ship dies while fading, then Escape",
         [&]
         {
             run(3.f);
             player().m_flux = 90.f;
             player().m_energy = 40.f;
             devices.pressKey(sf::Keyboard::LShift);
             ASSERT_TRUE(stepUntil([&] { return player().m_dead; }, 3.f));
             EXPECT_FALSE(player().isFading()) << "the fade ends with the ship";
             EXPECT_EQ(player().fadeAmount(), 0.f);
             devices.releaseKey(sf::Keyboard::LShift);
             run(1.f);
             tapKey(sf::Keyboard::Escape);
             ASSERT_FALSE(game().isPlaying());
         },
         1.f},
        {"the ship dies in the boss fight, then Escape",
         [&]
         {
             run(2.f);
             bringBoss(400.f);
             run(1.f);
             player().m_energy = 0.f;
             run(1.f);
             ASSERT_TRUE(player().m_dead);
             tapKey(sf::Keyboard::Escape);
         },
         1.f},
    });
}
} // namespace

// "Play again" on the game-over screen starts the next game without the menu between: it too plays as the
// first game played.
TEST_F(NewGameTest, PlayAgainStartsAGameLikeAnyOther)
{
    startGame();
    run(3.f);
    player().m_energy = 0.f;
    run(2.f);
    ASSERT_TRUE(player().m_dead);
    while (now().asMicroseconds() % 1000000 != 0)
        step();
    // The game-over screen's step before the choice draws no numbers of the generator, so that the new
    // game's seed comes from the same state as the first game's: the field is emptied of whatever would.
    kb::World::destroyWhere(
        [](const kb::Entity& entity)
        {
            return !dynamic_cast<const PlayerEntity*>(&entity) &&
                   (dynamic_cast<const EnemyEntityBase*>(&entity) ||
                    dynamic_cast<const BulletEntityBase*>(&entity) || dynamic_cast<const Fluxicle*>(&entity));
        });
    kb::World::deleteDestroyed();
    kb::reseedRandom(GameSeed);
    tapKey(sf::Keyboard::Return);
    ASSERT_TRUE(game().isPlaying());
    ASSERT_FALSE(player().m_dead);
    EXPECT_EQ(playOpening(), m_first);
}
