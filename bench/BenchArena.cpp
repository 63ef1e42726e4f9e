/*
 * Builds a play field in the engine's global services and drives it step by step: prepare() moves
 * the clock, delivers scripted events and aims, then update() runs the World. The constructor
 * itself steps the field until the ship is playing, so callers start with a ship in flight. World,
 * input and camera are global state, so two arenas alive at once would share them.
 */
#include "BenchArena.hpp"

#include "Player/PlayerEntity.hpp"
#include "Scene/Level.hpp"
#include "Shared/GameGlobals.hpp"
#include "support/Arena.hpp"

#include <kobal/Game/Components/ParticleComponent.hpp>
#include <kobal/Game/World.hpp>
#include <kobal/Services.hpp>
#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/Camera.hpp>
#include <kobal/System/Input.hpp>
#include <kobal/System/Random.hpp>
#include <kobal/System/SceneManager.hpp>

BenchArena::BenchArena()
{
    kb::SceneManager::paused = false;
    kb::World::init({0.f, 0.f});
    kb::AssetManager::loadManifest(test::arenaCatalogue(), "data", "the arena's catalogue");
    m_player = kb::World::spawn<PlayerEntity>();
    level::spawnSharedEffects(*GameGlobals::get());
    m_player->beginSpawn();
    kb::reseedRandom(7);
    while (m_player->m_state != PlayerState::Playing)
        step(m_player->worldPosition());
}

BenchArena::~BenchArena()
{
    kb::shutdownServices();
    *GameGlobals::get() = GameGlobals();
}

void BenchArena::step(sf::Vector2f aim)
{
    prepare(aim);
    update();
}

void BenchArena::prepare(sf::Vector2f aim)
{
    // The count rises before it is used, so the first step asks for length 1, not 0.
    m_time.advance(test::ManualTime::stepLength(++m_steps));
    sf::Event event;
    while (devices.pollEvent(event))
        kb::Input::handleEvent(event);
    kb::AssetManager::updateSounds();
    kb::Camera::position = -aim;
}

void BenchArena::update()
{
    kb::World::update();
    // Comes after the World's step, which can thus still read the presses prepare() delivered.
    kb::Input::forgetUnreadPresses();
}

std::size_t BenchArena::particles()
{
    std::size_t count = 0;
    for (const auto& entity : kb::World::getEntities())
        if (entity->hasComponent<kb::ParticleComponent>())
            if (const kb::ParticleSystem* system = entity->getComponent<kb::ParticleComponent>()->getSystem())
                count += system->particleCount();
    return count;
}
