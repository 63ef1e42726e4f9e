#include "Scene/GameScene.hpp"

#include "Bullets/BulletEntityBase.hpp"
#include "Controls/Controls.hpp"
#include "Controls/ScreenMode.hpp"
#include "Effects/ExplosionEffect.hpp"
#include "Enemies/EnemyEntityBase.hpp"
#include "Hud/GameMessage.hpp"
#include "Menus/MenuScene.hpp"
#include "Pickups/Fluxicle.hpp"
#include "Player/PlayerEntity.hpp"
#include "Replay/ReplayFile.hpp"
#include "Scene/ArenaEdge.hpp"
#include "Scene/Level.hpp"
#include "Scene/StateDigest.hpp"
#include "Shared/GameGlobals.hpp"
#include "Shared/Prefab.hpp"
#include "Shared/Preferences.hpp"

#include <kobal/Game/Components/Renderer.hpp>
#include <kobal/Game/Components/Transform.hpp>
#include <kobal/Game/ParticleEntity.hpp>
#include <kobal/Game/PrefabLoader.hpp>
#include <kobal/Game/World.hpp>
#include <kobal/System/Assert.hpp>
#include <kobal/System/Camera.hpp>
#include <kobal/System/GameTime.hpp>
#include <kobal/System/Gamepad.hpp>
#include <kobal/System/Input.hpp>
#include <kobal/System/InputDevices.hpp>
#include <kobal/System/Random.hpp>
#include <kobal/System/SceneManager.hpp>
#include <kobal/System/Settings.hpp>

#include <cmath>
#include <limits>
#include <utility>

// The game scene: the level, the flow of a game, and the one place that pauses and shows the menus.

using kb::SceneManager;

namespace
{
constexpr float DeathToMenuSeconds = 15.f;
// Two seconds: a desktop gives a new window the focus well within that, even after a change of the
// display's resolution; without a window manager it never comes, and the game pauses as ever.
constexpr int NewWindowFocusSteps = 120;
const char* const GameOverPrefab = "data/game_over.kbl";

/// What belongs to one game only: the enemies, the shots, the pickups and the explosions.
bool belongsToTheGame(const kb::Entity& entity)
{
    return dynamic_cast<const EnemyEntityBase*>(&entity) || dynamic_cast<const BulletEntityBase*>(&entity) ||
           dynamic_cast<const Fluxicle*>(&entity) || dynamic_cast<const ExplosionEffect*>(&entity);
}
} // namespace

void GameScene::load()
{
    SceneManager::escapeQuits = false; // from now on Escape reaches the scenes
    kb::Gamepad::loadLayouts("data/controllers.kbl");
    kb::PrefabLoader::parse(Catalogue);
    m_records.load(Records::fileBeside(kb::Settings::fileName));
    m_shelf = ReplayShelf(ReplayShelf::folderBeside(kb::Settings::fileName));
    m_screenshots.setFolder(Screenshots::folderBeside(kb::Settings::fileName));
    SceneManager::lastLayer = [this](sf::RenderTarget& target) { m_screenshots.drawNotice(target); };
    m_player = kb::World::spawn<PlayerEntity>();
    buildStation();
    kb::World::spawn<ArenaEdge>();
    buildBackdrop();
    buildAsteroidBelt();
    buildInterface();
    kb::Camera::setZoom(1.5f);
    m_menu = new MenuScene(this);
    SceneManager::setOverlayScene(m_menu);

    m_playing = false;
    m_waveCount = 0;
    SceneManager::overlayActive = true;
    m_player->setActive(false);
    m_player->reset();
}

void GameScene::buildInterface()
{
    level::spawnSharedEffects(*GameGlobals::get());
    m_bottomConsole.attach(spawnPrefab("data/interface_bottom.kbl"));
    m_bottomConsole.showBarFrames(false); // the ship waits, hidden, for the first game
    spawnPrefab("data/interface_top.kbl");

    m_gameOver = spawnPrefab(GameOverPrefab);
    m_gameOverParts = kb::findComponents(*m_gameOver, GameOverPrefab, kb::NeedsTransform | kb::NeedsRenderer);
}

void GameScene::unload()
{
    endRun(true); // a game left by quitting counts like a retired one
    SceneManager::lastLayer = nullptr;
    // The record outlives the scene: nothing of this level may be reached through it afterwards.
    *GameGlobals::get() = GameGlobals();
}

void GameScene::startGame()
{
    m_watchingReplay = false;
    // From the game's generator, which the calendar time seeded: every game differs, and a game started
    // from a known state (tests) has a known seed.
    const auto seed = static_cast<unsigned>(kb::random(0, std::numeric_limits<int>::max()));
    const Difficulty difficulty = preferences::difficulty();
    beginGame(seed, difficulty);
    m_recorder.begin(seed, difficulty);
}

void GameScene::watchReplay(Replay replay)
{
    KB_ASSERT(!m_playing, "a replay is watched instead of a game");
    const std::uint64_t seed = replay.header.seed;
    const Difficulty difficulty = replay.header.difficulty;
    m_playback = ReplayPlayback(std::move(replay));
    m_watchingReplay = true;
    m_viewer.reset();
    SceneManager::speed = m_viewer.speed();
    SceneManager::cursorShown = false; // the recorded aim shows in the ship's cannon, not the mouse
    std::optional<LastRun> lastRun = std::move(m_lastRun);
    beginGame(seed, difficulty);
    m_lastRun = std::move(lastRun); // the run watched was no run of the player's
}

void GameScene::beginGame(std::uint64_t seed, Difficulty difficulty)
{
    // What ran before (the menus, earlier games) leaves its times in every clock, its history in the
    // physics world and its numbers in the generator: all start over, so that a game's steps depend on
    // its seed and its actions alone.
    kb::GameTime::restartStepCount();
    kb::PausableClock::restartAll();
    kb::World::restartPhysics();
    kb::reseedRandom(static_cast<unsigned>(seed));
    SceneManager::overlayActive = false;
    m_playing = true;
    m_waveCount = 0;
    m_playedSteps = 0;
    m_stepOpen = false;
    m_resumeAtStep = false;
    GameGlobals::get()->m_runTally.begin();
    GameGlobals::get()->m_difficulty = difficulty;
    m_beaten = Records::Beaten();
    m_keptAtDestruction = false;
    m_lastRun.reset();
    m_playAgainAsked = false;
    m_gameOverMenu.reset();
    m_hints.reset();
    m_player->beginSpawn();
    if (m_gameOverParts.renderer)
        m_gameOverParts.renderer->setOpacity(0.f);
    kb::Input::clear();
}

void GameScene::pauseGame()
{
    SceneManager::paused = true;
    kb::PausableClock::pauseAll();
    if (m_watchingReplay)
    {
        m_resumeAtStep = true;
        return;
    }
    SceneManager::overlayActive = true;
    kb::Input::clear();
}

void GameScene::resumeGame()
{
    SceneManager::overlayActive = false;
    m_resumeAtStep = true;
    kb::Input::clear();
}

void GameScene::unpause()
{
    m_resumeAtStep = false;
    SceneManager::paused = false;
    kb::PausableClock::resumeAll();
}

void GameScene::playAgain()
{
    endGame();
    startGame();
}

void GameScene::watchRunJustPlayed()
{
    endGame();
    // The replay's game-over steps are those of the screen just left: the replay ends where it was chosen.
    Replay replay = m_lastReplay;
    watchReplay(std::move(replay));
}

void GameScene::returnToMenu()
{
    endGame();
    SceneManager::overlayActive = true;
}

void GameScene::endGame()
{
    m_playAgainAsked = false;
    m_watchAsked = false;
    endRun();
    m_playing = false;
    m_watchingReplay = false;
    SceneManager::speed = 1.f;
    SceneManager::cursorShown = true;
    m_stepOpen = false;
    m_resumeAtStep = false;
    m_focusGraceSteps = 0;
    SceneManager::paused = false;
    kb::PausableClock::resumeAll();
    GameGlobals::get()->m_bossActive = false;
    m_player->reset();
    m_player->setActive(false);
    clearField();
    if (m_gameOverParts.renderer)
        m_gameOverParts.renderer->setOpacity(0.f);
    kb::Input::clear();
}

void GameScene::clearField()
{
    // Queued entities too (a wave spawned in this very step, the boss's last leech), and deleted now
    // rather than at the World's next walk: the next physics step, which may be a new game's first,
    // must meet no body of this game.
    kb::World::destroyWhere(belongsToTheGame);
    kb::World::deleteDestroyed();
    const std::shared_ptr<GameGlobals> globals = GameGlobals::get();
    for (kb::ParticleEntity* shared :
         {globals->m_impactParticles.get(), globals->m_impactBitsParticles.get()})
    {
        if (!shared)
            continue;
        // Back where the level put them: nothing of one game is left in the next.
        shared->clear();
        if (shared->hasComponent<kb::Transform>())
            shared->getComponent<kb::Transform>()->m_position = {0.f, 0.f};
    }
    if (GameMessage* message = globals->m_gameMessage.get())
        message->clear();
}

void GameScene::handleEvent(const sf::Event& event)
{
    if (m_screenModeToggle.pressedBy(event))
        switchScreenMode();
    m_screenshots.handleEvent(event);
    if (!m_watchingReplay)
        return;
    followViewer(m_viewer.handleEvent(event));
}

void GameScene::followViewer(ReplayViewer::Request request)
{
    SceneManager::speed = m_viewer.speed();
    if (request == ReplayViewer::Request::Leave)
        returnToMenu();
}

void GameScene::switchScreenMode()
{
    screenmode::toggle();
    m_menu->followScreenMode();
    m_screenModeSwitched = true;
    // The new window starts without the focus; a game that runs must not pause for that.
    m_focusGraceSteps = m_playing && !SceneManager::paused ? NewWindowFocusSteps : 0;
}

void GameScene::update()
{
    if (!m_playing)
        return;
    if (m_resumeAtStep)
        unpause();
    if (SceneManager::paused || !finishStep())
        return;
    if (m_player->m_dead && !m_watchingReplay)
        followGameOverMenu();
    if (!m_playing)
        return;
    beginStep();
    if (!m_watchingReplay)
        followFocus();
    updatePlaying();
    if (!m_playing)
        return;
    // Hints only look at the step just played: a watched game shows none, and a paused step played nothing.
    if (!m_watchingReplay && !SceneManager::paused)
        m_hints.update(m_delta, *m_player, GameGlobals::get()->m_bossActive, ArenaEdge::ShowDistance);
    controls::setStepPaused(SceneManager::paused);
    // The scene steps before the World, so this step is played when the game still runs now.
    if (!SceneManager::paused)
        ++m_playedSteps;
}

std::uint64_t GameScene::stateDigest() const
{
    return digestOfGame(
        {m_playing, m_waveCount, GameGlobals::get()->m_bossActive, m_playedSteps, playedTime()});
}

bool GameScene::finishStep()
{
    if (m_stepOpen && !m_watchingReplay && m_recorder.record(controls::stepActions()))
        m_recorder.addDigest(stateDigest());
    if (m_stepOpen && m_watchingReplay && m_playback.digestDue())
        m_playback.check(stateDigest());
    if (m_stepOpen && m_player->m_dead)
        keepDestroyedRun();
    m_stepOpen = false;
    if (!m_watchingReplay || !m_playback.finished())
        return true;
    returnToMenu();
    return false;
}

void GameScene::beginStep()
{
    if (m_watchingReplay)
        controls::beginStep(m_playback.next());
    else
        controls::beginLiveStep();
    m_stepOpen = true;
}

void GameScene::followFocus()
{
    if (kb::Input::devices().hasFocus())
        m_focusGraceSteps = 0; // the new window has it: from now on losing it pauses again
    else if (m_focusGraceSteps > 0)
        --m_focusGraceSteps;
    else
        pauseGame(); // the step goes on: the clocks already stand still
}

void GameScene::updatePlaying()
{
    if (controls::pausePressed())
    {
        // A watched game pauses where the recorded one did, also for a lost focus while the ship was down.
        if (m_player->m_dead && !m_watchingReplay)
        {
            returnToMenu();
            return;
        }
        pauseGame();
    }
    fadeGameOver();
    if (m_player->m_dead && m_player->m_deathClock.getElapsedTime().asSeconds() >= DeathToMenuSeconds)
    {
        returnToMenu();
        return;
    }
    breatheWalls();
    spawnWave();
    if (!SceneManager::paused) // a step that paused is not played: the World stands still in it
        GameGlobals::get()->m_runTally.countStep(m_waveCount, !m_player->m_dead);
}

void GameScene::breatheWalls()
{
    if (!m_wallTransform)
        return; // reported when the level was built
    const float pulse = 0.99f + 0.01f * std::cos(0.5f * m_elapsed);
    m_wallTransform->m_scale = {pulse, pulse};
}

void GameScene::fadeGameOver()
{
    if (!m_gameOverParts.complete)
        return; // reported when the level was built
    kb::Renderer* renderer = m_gameOverParts.renderer;
    const float target = m_player->m_dead ? 1.f : 0.f;
    float alpha = static_cast<float>(renderer->m_color.a) / 255.f;
    alpha += (target - alpha) / 7.f;
    renderer->setOpacity(alpha);
    const float scale = 1.f - (1.f - alpha) * 0.25f;
    m_gameOverParts.transform->m_scale = {scale, scale};
}
