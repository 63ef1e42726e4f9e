/*
 * Builds the level once and then runs any number of games on it. load() leaves the player inactive
 * behind the menu; startGame() and endGame() switch m_playing, and update() does nothing unless a
 * game is running unpaused. Ending a game destroys enemies and bullets but keeps the level, the
 * player and the shared effects for the next one.
 */
#include "GameScene.hpp"

#include "Bullets/BulletEntityBase.hpp"
#include "Enemies/EnemyEntityBase.hpp"
#include "GameGlobals.hpp"
#include "Hud/GameMessage.hpp"
#include "Level.hpp"
#include "MenuScene.hpp"
#include "Player/PlayerEntity.hpp"

#include <kobal/Game/Components/Renderer.hpp>
#include <kobal/Game/Components/Transform.hpp>
#include <kobal/Game/ParticleEntity.hpp>
#include <kobal/Game/PrefabLoader.hpp>
#include <kobal/Game/World.hpp>
#include <kobal/System/Camera.hpp>
#include <kobal/System/Input.hpp>
#include <kobal/System/InputDevices.hpp>
#include <kobal/System/SceneManager.hpp>

#include <cmath>
#include <vector>

using kb::SceneManager;

namespace
{
constexpr float DeathToMenuSeconds = 15.f;

kb::ParticleEntity* spawnParticles(const std::string& path)
{
    kb::ParticleEntity* entity = kb::World::spawn<kb::ParticleEntity>();
    kb::PrefabLoader::load(path, entity);
    return entity;
}

/// Destroys every live entity of kind T (with its children).
template <typename T>
void destroyAll()
{
    // The cast also matches classes derived from T, so naming a base class clears every kind of
    // enemy or bullet.
    for (const auto& entity : kb::World::getEntities())
        if (dynamic_cast<T*>(entity.get()))
            entity->destroy();
}
} // namespace

void GameScene::load()
{
    SceneManager::escapeQuits = false; // from now on Escape reaches the scenes
    kb::PrefabLoader::parse("data/assets.kbl");
    m_player = kb::World::spawn<PlayerEntity>();
    buildStation();
    buildBackdrop();
    buildAsteroidBelt();

    GameGlobals& globals = *GameGlobals::get();
    globals.m_gameMessage = kb::World::spawn<GameMessage>();
    level::spawnPrefab("data/interface_bottom.kbl");
    level::spawnPrefab("data/interface_top.kbl");
    globals.m_impactParticles = spawnParticles("data/effects/impact.kbl");
    globals.m_impactBitsParticles = spawnParticles("data/effects/impactbits.kbl");

    m_gameOver = level::spawnPrefab("data/game_over.kbl");
    kb::Camera::setZoom(1.5f);
    // The menu gets this scene so that it can start a game on it.
    SceneManager::setOverlayScene(new MenuScene(this));

    m_playing = false;
    m_waveCount = 0;
    SceneManager::overlayActive = true;
    m_player->setActive(false);
    m_player->reset();
}

void GameScene::startGame()
{
    m_gameClock.restart();
    m_playing = true;
    m_waveCount = 0;
    m_player->beginSpawn();
    if (kb::Renderer* renderer = level::required<kb::Renderer>(m_gameOver, "data/game_over.kbl", "renderer"))
        renderer->setOpacity(0.f);
}

void GameScene::pauseGame()
{
    // Three separate switches: the flag stops update(), pauseAll() stops the pausable clocks that
    // time shots and fuses, and the overlay shows the menu.
    SceneManager::paused = true;
    kb::PausableClock::pauseAll();
    SceneManager::overlayActive = true;
    kb::Input::clear();
}

void GameScene::endGame()
{
    m_playing = false;
    // A game can be ended while paused, so the flag and the clocks are released here; otherwise
    // the next game would begin frozen.
    SceneManager::paused = false;
    kb::PausableClock::resumeAll();
    // The record outlives the game, so a boss fight cut short would otherwise still count as
    // active in the next one.
    GameGlobals::get()->m_bossActive = false;
    m_player->reset();
    m_player->setActive(false);
    destroyAll<EnemyEntityBase>();
    destroyAll<BulletEntityBase>();
    if (kb::Renderer* renderer = level::required<kb::Renderer>(m_gameOver, "data/game_over.kbl", "renderer"))
        renderer->setOpacity(0.f);
    kb::Input::clear();
}

void GameScene::update()
{
    if (!m_playing || SceneManager::paused)
        return;
    if (!kb::Input::devices().hasFocus())
        pauseGame(); // the step goes on: the clocks already stand still

    bool ended = false;
    // Escape pauses while the player lives; after death it ends the game at once instead of
    // waiting out DeathToMenuSeconds.
    if (kb::Input::wasKeyPressed(sf::Keyboard::Escape))
    {
        if (m_player->m_dead)
        {
            endGame();
            SceneManager::overlayActive = true;
            ended = true;
        }
        else
            pauseGame();
    }
    fadeGameOver();
    if (!ended && m_player->m_dead &&
        m_player->m_deathClock.getElapsedTime().asSeconds() >= DeathToMenuSeconds)
    {
        endGame();
        SceneManager::overlayActive = true;
        ended = true;
    }
    // The field has just been cleared, so no new wave may spawn on it in this same update.
    if (ended)
        return;

    if (m_wallAnchor && m_wallAnchor->hasComponent<kb::Transform>())
    {
        // Swings between 0.98 and 1, so the anchor never grows beyond its full size.
        const float pulse = 0.99f + 0.01f * std::cos(0.5f * m_elapsed);
        m_wallAnchor->getComponent<kb::Transform>()->m_scale = {pulse, pulse};
    }
    spawnWave();
}

void GameScene::fadeGameOver()
{
    if (!m_gameOver->hasComponent<kb::Renderer>() || !m_gameOver->hasComponent<kb::Transform>())
        return; // reported when the game started
    kb::Renderer* renderer = m_gameOver->getComponent<kb::Renderer>();
    const float target = m_player->m_dead ? 1.f : 0.f;
    float alpha = static_cast<float>(renderer->m_color.a) / 255.f;
    // Covers a seventh of the remaining way per update, quick at first and then slower. From 0
    // toward 1 the first step gives about 0.14, and the scale below becomes about 0.79; at full
    // opacity it reaches 1.
    alpha += (target - alpha) / 7.f;
    renderer->setOpacity(alpha);
    const float scale = 1.f - (1.f - alpha) * 0.25f;
    m_gameOver->getComponent<kb::Transform>()->m_scale = {scale, scale};
}
