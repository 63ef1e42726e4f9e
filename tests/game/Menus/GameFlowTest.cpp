/*
 * Plays the real game through the harness with simulated clicks, keys and fixed time steps, and
 * checks how it moves between the main menu, a running game, pause, death and retirement, and when
 * enemy waves arrive. A test starts a game, advances time, then reads the state of the game,
 * player and menu together with the SceneManager flags. The wave tests note the newest serial
 * before they advance, collect the enemies spawned after it, turn them into a string of letters
 * and match that against the known formations. Some tests write player or shared state directly to
 * reach a situation without playing up to it.
 */
#include "support/GameHarness.hpp"

#include "Bullets/BulletEntityBase.hpp"
#include "Enemies/EnemyBasic.hpp"
#include "Enemies/EnemyBossRed.hpp"
#include "Enemies/EnemyHeavy.hpp"
#include "Enemies/EnemyHugger.hpp"
#include "Enemies/EnemyRotary.hpp"
#include "Hud/HudBar.hpp"
#include "Menus/MenuScene.hpp"
#include "Player/PlayerBullet.hpp"
#include "Player/PlayerCharge.hpp"
#include "Player/PlayerEntity.hpp"
#include "Player/PlayerFade.hpp"
#include "Scene/GameScene.hpp"
#include "Shared/GameGlobals.hpp"
#include "support/PlayerProbes.hpp"

#include <kobal/Game/Components/Physics.hpp>
#include <kobal/Game/Components/Renderer.hpp>
#include <kobal/Game/Components/Transform.hpp>
#include <kobal/System/Window.hpp>

#include <cmath>
#include <set>
#include <string>
#include <vector>

using kb::SceneManager;

namespace
{
// Flies without steering. The retirement test spawns one so that there is a bullet to clear
// whether or not an enemy has fired.
class StrayBullet : public BulletEntityBase
{
public:
    StrayBullet() : BulletEntityBase("data/bullets/enemy_basic.kbl") {}

protected:
    void steer() override {}
    bool onHit(kb::Entity*) override { return true; }
};

class GameFlowTest : public test::GameHarness
{
protected:
    void startByClick()
    {
        // The menu gets two frames before the click. The ASSERT below leaves only this helper when
        // it fails, so the calling test still runs on.
        frames(2);
        clickAt(mainItemPoint(0));
        ASSERT_TRUE(game().isPlaying()) << "the click on \"New game\" did not start a game";
    }

    std::size_t enemies() const { return countOf<EnemyEntityBase>(); }

    /// Steps until the wave counter moves (or `seconds` pass); the game time it took.
    float secondsToNextWave(float seconds)
    {
        const int before = game().waveCount();
        int count = 0;
        // The limit assumes 60 steps a second, so 3 seconds allow 180 steps. On a timeout the
        // result is about `seconds` itself, which callers notice only by comparing it with the
        // interval they expect.
        while (game().waveCount() == before && count < static_cast<int>(seconds * 60.f))
        {
            step();
            ++count;
        }
        return static_cast<float>(count) * StepSeconds;
    }

    /// The newest entity's serial: whatever spawns later has a higher one. Enemies now die and fire, so a
    /// wave is told apart by its serials, not by counting.
    static std::uint64_t mark()
    {
        std::uint64_t newest = 0;
        // An empty world gives 0, and the strict comparison in enemiesAfter then accepts any enemy
        // with a serial above 0.
        for (const auto& entity : kb::World::getEntities())
            newest = std::max(newest, entity->serial());
        return newest;
    }

    /// The live enemies that spawned after `since`, in spawn order.
    static std::vector<const EnemyEntityBase*> enemiesAfter(std::uint64_t since)
    {
        // These are plain pointers into the World's list, so use them before stepping again: a
        // step deletes destroyed entities.
        std::vector<const EnemyEntityBase*> found;
        for (const auto& entity : kb::World::getEntities())
            if (const auto* enemy = dynamic_cast<const EnemyEntityBase*>(entity.get()))
                if (enemy->serial() > since)
                    found.push_back(enemy);
        return found;
    }

    static std::vector<sf::Vector2f> enemyPositionsAfter(std::uint64_t since)
    {
        std::vector<sf::Vector2f> positions;
        for (const EnemyEntityBase* enemy : enemiesAfter(since))
            positions.push_back(enemy->getComponent<kb::Transform>()->m_position);
        return positions;
    }

    /// Groups gather 5800 pixels out at 30, 150 or 270 degrees, each enemy placed within 50 pixels each
    /// way. The first physics step already pushes the overlapping ships apart, so each ship must lie near
    /// one of the points and each group's middle within those 50 pixels.
    static void expectGroupsAtTheForgePoints(const std::vector<sf::Vector2f>& positions)
    {
        // The three points are about (5023, 2900), (-5023, 2900) and (0, -5800). They lie some
        // 10046 pixels apart, so the 300 pixel radius below can match a ship to one point at most
        // and the search may stop at the first hit.
        const float radians[] = {30.f * 3.14159265f / 180.f, 150.f * 3.14159265f / 180.f,
                                 270.f * 3.14159265f / 180.f};
        sf::Vector2f sum[3];
        int count[3] = {0, 0, 0};
        for (const sf::Vector2f& p : positions)
        {
            bool placed = false;
            for (int i = 0; i < 3 && !placed; ++i)
            {
                const sf::Vector2f point(5800.f * std::cos(radians[i]), 5800.f * std::sin(radians[i]));
                if (std::hypot(p.x - point.x, p.y - point.y) < 300.f)
                {
                    sum[i] += p;
                    ++count[i];
                    placed = true;
                }
            }
            EXPECT_TRUE(placed) << p.x << ", " << p.y;
        }
        for (int i = 0; i < 3; ++i)
            if (count[i] > 0)
            {
                // Two groups that gathered at the same point are averaged together. That still
                // works, because the mean of two middles within 50 pixels of the point is within
                // 50 pixels too. Points without ships are skipped, which also avoids dividing by
                // zero.
                const sf::Vector2f middle = sum[i] / static_cast<float>(count[i]);
                EXPECT_NEAR(middle.x, 5800.f * std::cos(radians[i]), 50.f);
                EXPECT_NEAR(middle.y, 5800.f * std::sin(radians[i]), 50.f);
            }
    }

    /// The test clears the field the way the player would.
    void clearEnemies()
    {
        // destroy() leaves the entity in the list until the end of a step, so the loop can go on
        // safely, but callers must step before the enemies are gone.
        for (const auto& entity : kb::World::getEntities())
            if (dynamic_cast<EnemyEntityBase*>(entity.get()))
                entity->destroy();
    }

    /// The kinds of the live enemies that spawned after `since`, in spawn order: B, H, G (hugger), R, X
    /// (boss).
    static std::string kindsAfter(std::uint64_t since)
    {
        std::string kinds;
        for (const EnemyEntityBase* e : enemiesAfter(since))
        {
            // The last branch takes whatever the four casts reject, so a new enemy kind would also
            // read as X until it gets its own letter.
            kinds += dynamic_cast<const EnemyBasic*>(e)    ? 'B'
                     : dynamic_cast<const EnemyHeavy*>(e)  ? 'H'
                     : dynamic_cast<const EnemyHugger*>(e) ? 'G'
                     : dynamic_cast<const EnemyRotary*>(e) ? 'R'
                                                           : 'X';
        }
        return kinds;
    }
};

/// Whether `kinds` splits into one or two groups, each an optional "BBB" (the boss fight's escort)
/// followed by one formation of the wave table.
bool isWaveOfGroups(const std::string& kinds, bool escorted, int groupsLeft = 2)
{
    // This test must come before the one for groupsLeft, since a wave of two groups ends with an
    // empty string and 0 groups left. The count starts at 2, so an empty string fails only when no
    // group has been taken yet.
    if (kinds.empty())
        return groupsLeft < 2;
    if (groupsLeft == 0)
        return false;
    const std::string escort = escorted ? "BBB" : "";
    // "BBB" is also the start of "BBBHG", so a match may be the wrong cut and the loop has to go
    // on. For "BBBHGBBB", taking "BBB" leaves "HGBBB", which fits nothing; the next formation
    // takes "BBBHG", leaves "BBB" and succeeds.
    for (const char* formation : {"BBB", "BBBHG", "GBHBR", "RBBBH"})
    {
        const std::string group = escort + formation;
        if (kinds.compare(0, group.size(), group) == 0 &&
            isWaveOfGroups(kinds.substr(group.size()), escorted, groupsLeft - 1))
            return true;
    }
    return false;
}
} // namespace

TEST_F(GameFlowTest, AfterLoadingTheLevelWaitsIdleBehindTheMainMenu)
{
    // Anything reported while the level loaded fails this test, with its text as the message.
    for (const test::Report& report : reports.all())
        ADD_FAILURE() << report.text;
    // Five seconds is well past the two after which a running game sends its first wave, so an
    // empty field shows that the schedule stands still behind the menu.
    run(5.f);
    EXPECT_TRUE(SceneManager::overlayActive);
    EXPECT_FALSE(SceneManager::paused);
    EXPECT_FALSE(game().isPlaying());
    EXPECT_FALSE(player().isActive());
    EXPECT_EQ(player().m_state, PlayerState::Idle);
    EXPECT_EQ(enemies(), 0u);
    EXPECT_EQ(menu().submenu(), MenuScene::Submenu::Main);
    EXPECT_FALSE(menu().pauseMode());
}

TEST_F(GameFlowTest, NewGameStartsAGameAndTheFirstWaveComesJustAfterTwoSeconds)
{
    frames(2);
    pressAt(mainItemPoint(0)); // the game clock restarts while this frame draws the menu
    release();                 // a step: the first of the game
    ASSERT_TRUE(game().isPlaying());
    EXPECT_FALSE(SceneManager::overlayActive);
    EXPECT_TRUE(player().isActive());
    EXPECT_EQ(player().m_state, PlayerState::Spawning);

    // Game time moves by whole steps, 120 of them in two seconds.
    steps(119);
    // The release was step 1 and these 119 make 120, exactly two seconds. The wave needs more than
    // two, so it comes with step 121.
    EXPECT_EQ(enemies(), 0u) << "at exactly two seconds";
    step();
    EXPECT_GT(enemies(), 0u);
    EXPECT_EQ(game().waveCount(), 1);
}

TEST_F(GameFlowTest, InANewGameTheShipMaterialisesThenFliesAndFiresTowardTheMouse)
{
    startByClick();
    EXPECT_TRUE(player().m_energyBar->isActive());
    EXPECT_TRUE(player().m_fluxBar->isActive());
    run(1.6f);
    ASSERT_EQ(player().m_state, PlayerState::Playing);

    // The mouse right of the ship's place on screen, which the camera keeps near the middle.
    const sf::Vector2u window = kb::Window::size();
    // The mouse is level with the middle of the window, so the bolts should leave at an angle near
    // 0.
    moveMouse({window.x * 0.5f + 300.f, window.y * 0.5f});
    const sf::Vector2f start = player().worldPosition();
    devices.pressKey(sf::Keyboard::D);
    holdButton(sf::Mouse::Left);
    run(1.f);
    releaseButton(sf::Mouse::Left);
    devices.releaseKey(sf::Keyboard::D);

    EXPECT_GT(player().worldPosition().x - start.x, 500.f);
    std::size_t bolts = 0;
    for (const auto& entity : kb::World::getEntities())
    {
        if (const auto* bolt = dynamic_cast<const PlayerBullet*>(entity.get()))
        {
            ++bolts;
            EXPECT_NEAR(bolt->m_angle, 0.f, 0.35f) << "fired toward the mouse";
        }
    }
    EXPECT_GE(bolts, 7u);
}

TEST_F(GameFlowTest, TheFadeAndTheChargeHaveTheLastWordOnTheShipsLookInTheDrawnGame)
{
    // Whole frames, drawn as the game draws them. The World's list is sorted by depth at the end of every
    // update that changed it, never while drawing, and that order decides what writes the ship's look last.
    startByClick();
    run(1.6f);
    player().m_flux = 60.f;
    devices.pressKey(sf::Keyboard::LShift);
    frames(20);
    const float amount = player().m_fade->m_amount;
    ASSERT_GT(amount, 0.5f);
    const kb::Transform& ship = *player().components().transform;
    // The expected scale comes from the fade amount of the same frame: an amount of 0.5 gives
    // 0.875. Had something else written the scale after the fade, the two would not agree.
    EXPECT_NEAR(ship.m_scale.x, 1.f - 0.25f * amount, 1e-4f);
    devices.releaseKey(sf::Keyboard::LShift);
    run(1.f);

    const sf::Vector2u window = kb::Window::size();
    clickAt({window.x * 0.5f + 300.f, window.y * 0.5f}, sf::Mouse::Right);
    const float activity = player().m_charge->m_activity;
    ASSERT_GT(activity, 0.f);
    // Here the charge's shrinking is multiplied by the stance's growth. An activity of 0.5 with
    // full stance progress gives 0.85 * 1.65 = 1.4025. There is no term for the fade, hence the
    // second of waiting after Shift is released.
    EXPECT_NEAR(ship.m_scale.x, (1.f - 0.3f * activity) * (1.f + 0.65f * player().m_stanceProgress), 1e-4f);
}

TEST_F(GameFlowTest, WavesFollowEveryOneAndAHalfSecondsFromTheThreeForges)
{
    startByClick();
    // The first wave follows the longer opening delay, so it is waited out here and the loop
    // measures only the gaps between waves: 90 steps, give or take one.
    secondsToNextWave(3.f);
    for (int wave = 0; wave < 4; ++wave)
    {
        const std::uint64_t before = mark();
        EXPECT_NEAR(secondsToNextWave(3.f), 1.5f, StepSeconds + 1e-4f);
        const std::string kinds = kindsAfter(before);
        EXPECT_TRUE(isWaveOfGroups(kinds, false)) << kinds;
        expectGroupsAtTheForgePoints(enemyPositionsAfter(before));
    }
}

TEST_F(GameFlowTest, NoWaveWhileTheFieldHolds480EntitiesAndOneAtOnceWhenItDropsTo479)
{
    startByClick();
    secondsToNextWave(3.f);
    std::vector<kb::Entity*> filler;
    // Spawned entities join the count only with the next step, so the pending ones are added by
    // hand. Without that the loop would never see its own progress.
    while (kb::World::getEntityCount() + filler.size() < 480)
        filler.push_back(kb::World::spawn<kb::Entity>());
    step();
    ASSERT_EQ(kb::World::getEntityCount(), 480u);
    // Three seconds would normally bring two more waves, so an unchanged counter shows that the
    // full field holds them back.
    run(3.f);
    EXPECT_EQ(game().waveCount(), 1);

    filler.back()->destroy();
    step(); // deleted at the end of this step
    ASSERT_EQ(kb::World::getEntityCount(), 479u);
    // The wave has been overdue since the field filled up, so it starts on the first step that
    // finds 479 entities, with no new interval to wait for.
    step();
    EXPECT_EQ(game().waveCount(), 2);
}

TEST_F(GameFlowTest, The62ndWaveBringsTheBossThenSlowerEscortedWavesThatAreNotCounted)
{
    startByClick();
    // Each pass lets one wave arrive and then removes it. A wave can hold ten ships, so 61 of them
    // left alive could pass the 480 entity limit and stall the schedule. The guard ends the test
    // if the counter stops moving.
    for (int guard = 0; game().waveCount() < 61; ++guard)
    {
        ASSERT_LT(guard, 100) << "the waves stopped at " << game().waveCount();
        secondsToNextWave(3.f);
        clearEnemies();
        step();
    }
    ASSERT_FALSE(GameGlobals::get()->m_bossActive);
    const std::uint64_t beforeBoss = mark();
    secondsToNextWave(3.f);
    EXPECT_EQ(game().waveCount(), 62);
    ASSERT_EQ(countOf<EnemyBossRed>(), 1u);
    ASSERT_TRUE(GameGlobals::get()->m_bossActive);
    EXPECT_EQ(test::postedCount("Vessalor appears!"), 1);
    const std::string arrival = kindsAfter(beforeBoss);
    EXPECT_EQ(arrival.front(), 'X') << "the boss comes first, then that wave's groups";
    EXPECT_TRUE(isWaveOfGroups(arrival.substr(1), false)) << arrival;
    for (const auto& entity : kb::World::getEntities())
        if (dynamic_cast<EnemyBossRed*>(entity.get()))
        {
            const sf::Vector2f p = entity->getComponent<kb::Transform>()->m_position;
            // The boss arrives around the origin, not at a forge point: up to 50 pixels off each
            // way, plus half a pixel of tolerance.
            EXPECT_LE(std::abs(p.x), 50.5f);
            EXPECT_LE(std::abs(p.y), 50.5f);
        }

    for (int wave = 0; wave < 2; ++wave)
    {
        const std::uint64_t before = mark();
        int count = 0;
        // The wave counter stays at 62 from here on, so secondsToNextWave would only time out; new
        // serials mark the arrival instead. `count` rises just before each step and not once
        // enemies are found, so it equals the steps taken, about 150 for 2.5 seconds.
        while (enemiesAfter(before).empty() && count++ < 400)
            step();
        EXPECT_NEAR(static_cast<float>(count) * StepSeconds, 2.5f, StepSeconds + 1e-4f);
        const std::string kinds = kindsAfter(before);
        EXPECT_TRUE(isWaveOfGroups(kinds, true)) << kinds;
        EXPECT_EQ(game().waveCount(), 62);
    }
}

TEST_F(GameFlowTest, EscapeWhileAlivePausesEverythingAndEscapeInThePauseMenuResumes)
{
    startByClick();
    run(2.5f);
    ASSERT_GT(enemies(), 0u);
    kb::Entity* enemy = nullptr;
    for (const auto& entity : kb::World::getEntities())
        if (dynamic_cast<EnemyEntityBase*>(entity.get()))
            enemy = entity.get();
    // A known velocity makes sure the enemy would move if time ran, so standing still below can
    // only come from the pause.
    enemy->getComponent<kb::Physics>()->setVelocity(300.f, 0.f);
    step();

    tapKey(sf::Keyboard::Escape);
    ASSERT_TRUE(SceneManager::paused);
    EXPECT_TRUE(SceneManager::overlayActive);
    EXPECT_TRUE(menu().pauseMode()) << "the pause items show";
    const sf::Time spawning = player().m_spawnClock.getElapsedTime();
    const sf::Vector2f position = enemy->getComponent<kb::Transform>()->m_position;
    const std::size_t count = kb::World::getEntityCount();
    const int waves = game().waveCount();
    // Four seconds would cover at least two wave intervals, so the unchanged counts show that the
    // schedule is frozen along with movement and the spawn clock.
    run(4.f);
    EXPECT_EQ(player().m_spawnClock.getElapsedTime(), spawning);
    EXPECT_EQ(enemy->getComponent<kb::Transform>()->m_position, position);
    EXPECT_EQ(kb::World::getEntityCount(), count);
    EXPECT_EQ(game().waveCount(), waves);

    tapKey(sf::Keyboard::Escape);
    EXPECT_FALSE(SceneManager::paused);
    EXPECT_FALSE(SceneManager::overlayActive);
    EXPECT_TRUE(game().isPlaying());
    run(0.5f);
    EXPECT_NE(enemy->getComponent<kb::Transform>()->m_position, position);
    EXPECT_GT(player().m_spawnClock.getElapsedTime(), spawning);
}

TEST_F(GameFlowTest, LosingTheFocusPausesTheGame)
{
    startByClick();
    setFocus(false);
    step();
    EXPECT_TRUE(SceneManager::paused);
    EXPECT_TRUE(SceneManager::overlayActive);
    // Losing the focus only pauses; the game itself has not ended and can be resumed.
    EXPECT_TRUE(game().isPlaying());
}

TEST_F(GameFlowTest, EscapeAfterDeathReturnsToTheMainMenuAtOnce)
{
    startByClick();
    // Death is set by hand. The clock must restart with the flag, because the return to the menu
    // is timed from it. Escape now ends the game, where for a living player it would pause.
    player().m_dead = true;
    player().m_deathClock.restart();
    tapKey(sf::Keyboard::Escape);
    EXPECT_FALSE(game().isPlaying());
    EXPECT_TRUE(SceneManager::overlayActive);
    EXPECT_FALSE(SceneManager::paused);
    EXPECT_FALSE(menu().pauseMode());
}

TEST_F(GameFlowTest, FifteenSecondsAfterDeathTheMainMenuReturnsAndTheGameOverPictureFadesMeanwhile)
{
    startByClick();
    player().m_dead = true;
    player().m_deathClock.restart();
    const kb::Renderer* gameOver = game().gameOverImage()->getComponent<kb::Renderer>();
    run(3.f);
    EXPECT_GT(gameOver->m_color.a, 240) << "faded in, settling a little below full";
    EXPECT_LT(gameOver->m_color.a, 255);
    // Scale follows opacity: an alpha of 250 gives 1 - (5 / 255) * 0.25, about 0.995, and the
    // picture reaches full size only at 255.
    EXPECT_NEAR(game().gameOverImage()->getComponent<kb::Transform>()->m_scale.x,
                1.f - (1.f - gameOver->m_color.a / 255.f) * 0.25f, 1e-3f);

    // This makes 14.9 seconds since death, just short of the limit; the next 0.2 carry it to 15.1.
    run(11.9f);
    EXPECT_TRUE(game().isPlaying());
    run(0.2f);
    EXPECT_FALSE(game().isPlaying());
    EXPECT_TRUE(SceneManager::overlayActive);
    EXPECT_EQ(gameOver->m_color.a, 0);
}

TEST_F(GameFlowTest, RetiringClearsTheFieldAndANewGameStartsAfresh)
{
    startByClick();
    run(5.f);
    ASSERT_GT(enemies(), 0u);
    kb::World::spawn<StrayBullet>();
    // The flag is raised without a boss so that retiring has something to reset.
    GameGlobals::get()->m_bossActive = true;
    step();

    tapKey(sf::Keyboard::Escape);
    ASSERT_TRUE(menu().pauseMode());
    clickAt(mainItemPoint(2)); // "Retire"
    EXPECT_FALSE(game().isPlaying());
    EXPECT_TRUE(SceneManager::overlayActive) << "the menu stays, now with the main items";
    EXPECT_FALSE(SceneManager::paused);
    EXPECT_EQ(countOf<EnemyEntityBase>(), 0u);
    EXPECT_EQ(countOf<BulletEntityBase>(), 0u);
    EXPECT_FALSE(GameGlobals::get()->m_bossActive);
    EXPECT_FALSE(player().isActive());
    EXPECT_EQ(player().m_state, PlayerState::Idle);
    EXPECT_EQ(game().gameOverImage()->getComponent<kb::Renderer>()->m_color.a, 0);
    // The menu gets one more frame before its mode is checked; the checks above hold right after
    // the click.
    frame();
    EXPECT_FALSE(menu().pauseMode());

    clickAt(mainItemPoint(0));
    ASSERT_TRUE(game().isPlaying());
    EXPECT_EQ(game().waveCount(), 0);
    // The two runs end at 1.9 and 2.1 seconds, on either side of the first wave. A wave clock left
    // over from the retired game would bring enemies too early.
    run(1.9f);
    EXPECT_EQ(enemies(), 0u);
    run(0.2f);
    EXPECT_GT(enemies(), 0u);
}

TEST_F(GameFlowTest, TheSharedRecordNamesTheLevelsEntitiesUntilTheSceneUnloads)
{
    const GameGlobals& globals = *GameGlobals::get();
    EXPECT_EQ(globals.m_player.get(), &player());
    EXPECT_NE(globals.m_impactParticles.get(), nullptr);
    EXPECT_NE(globals.m_impactBitsParticles.get(), nullptr);
    EXPECT_NE(globals.m_gameMessage.get(), nullptr);

    startByClick();
    GameGlobals::get()->m_bossActive = true;
    // Unloading in the middle of a game, with the boss flag raised, must empty the shared handles
    // and lower the flag. The record itself outlives the scene, so the reference taken above can
    // still be read.
    game().unload();
    EXPECT_EQ(globals.m_player.get(), nullptr);
    EXPECT_EQ(globals.m_impactParticles.get(), nullptr);
    EXPECT_EQ(globals.m_gameMessage.get(), nullptr);
    EXPECT_FALSE(globals.m_bossActive);
}
