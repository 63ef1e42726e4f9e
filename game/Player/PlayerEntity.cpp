#include "Player/PlayerEntity.hpp"

#include "GameGlobals.hpp"

#include <kobal/Game/Components/Physics.hpp>
#include <kobal/Game/Components/Renderer.hpp>
#include <kobal/Game/Components/Transform.hpp>

PlayerEntity::PlayerEntity()
    : ActorEntityBase("data/actors/player.kbl",
                      kb::NeedsTransform | kb::NeedsRenderer | kb::NeedsPhysics | kb::NeedsAnimation)
{
}

void PlayerEntity::onLoad()
{
    // Here rather than in the constructor: a reference holds the entity only once the World has it.
    m_globals->m_player = this;
    reset();
}

void PlayerEntity::reset()
{
    m_state = PlayerState::Idle;
    if (m_parts.physics)
    {
        m_parts.physics->setVelocity(0.f, 0.f);
        m_parts.physics->setPosition(0.f, 0.f);
    }
    showShip(false);
    m_dead = false;
}

void PlayerEntity::beginSpawn()
{
    setActive(true);
    m_dead = false;
    m_spawnClock.restart();
    m_state = PlayerState::Spawning;
    // Until the ship materialises by itself, it simply appears.
    showShip(true);
}

void PlayerEntity::showShip(bool visible)
{
    if (m_parts.transform)
        m_parts.transform->m_scale = visible ? sf::Vector2f(1.f, 1.f) : sf::Vector2f(0.f, 0.f);
    if (m_parts.renderer)
        m_parts.renderer->setOpacity(visible ? 1.f : 0.f);
}
