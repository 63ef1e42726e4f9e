#include "Player/PlayerEntity.hpp"

#include "GameGlobals.hpp"

#include <kobal/Game/Components/Physics.hpp>
#include <kobal/Game/Components/Renderer.hpp>
#include <kobal/Game/Components/Transform.hpp>
#include <kobal/Game/PrefabLoader.hpp>

PlayerEntity::PlayerEntity()
{
    kb::PrefabLoader::load("data/actors/player.kbl", this);
    GameGlobals::get()->m_player = this;
}

void PlayerEntity::onLoad()
{
    reset();
}

void PlayerEntity::reset()
{
    m_state = PlayerState::Idle;
    if (hasComponent<kb::Physics>())
    {
        kb::Physics* physics = getComponent<kb::Physics>();
        physics->setVelocity(0.f, 0.f);
        physics->setPosition(0.f, 0.f);
    }
    if (hasComponent<kb::Transform>())
        getComponent<kb::Transform>()->m_scale = {0.f, 0.f};
    if (hasComponent<kb::Renderer>())
        getComponent<kb::Renderer>()->setOpacity(0.f);
    m_dead = false;
}

void PlayerEntity::beginSpawn()
{
    setActive(true);
    m_dead = false;
    m_spawnClock.restart();
    m_state = PlayerState::Spawning;
    // Until the ship materialises by itself, it simply appears.
    if (hasComponent<kb::Transform>())
        getComponent<kb::Transform>()->m_scale = {1.f, 1.f};
    if (hasComponent<kb::Renderer>())
        getComponent<kb::Renderer>()->setOpacity(1.f);
}
