#include "Enemies/EnemyLeech.hpp"

#include "Effects/ParticleBurst.hpp"
#include "Player/PlayerEntity.hpp"
#include "Shared/GameGlobals.hpp"

#include <kobal/Game/Components/Physics.hpp>
#include <kobal/Game/Components/Transform.hpp>
#include <kobal/Game/ParticleEntity.hpp>
#include <kobal/System/Math.hpp>
#include <kobal/System/Random.hpp>

#include <cmath>

EnemyLeech::EnemyLeech() : EnemyEntityBase("data/actors/enemy_leech.kbl")
{
    m_health = m_maxHealth = 150.f;
    if (m_parts.physics)
        m_chaseSpeed = m_parts.physics->getSpeedLimit();
}

void EnemyLeech::throwOut(sf::Vector2f velocity)
{
    if (!m_parts.physics)
        return;
    m_parts.physics->setVelocity(velocity.x, velocity.y);
    if (m_chaseSpeed <= 0.f)
        return; // nothing to lift
    m_parts.physics->setSpeedLimit(0.f);
    m_thrown = true;
}

void EnemyLeech::update()
{
    behave();
    if (m_thrown && throwIsOver())
        endThrow();
    // One spark per update, thrown backwards.
    if (kb::ParticleEntity* bits = effects::prepare(m_globals->m_impactBitsParticles.get(), worldPosition(),
                                                    sf::Color(255, 30, 30, 255), 0.08f, 0.12f))
    {
        const float facing = m_parts.transform ? m_parts.transform->getWorldRotation() : 0.f;
        bits->setParticleVelocity(kb::PIXELS_PER_METRE, kb::math::toRadians(facing - 180.f), 0.f);
        bits->emitOnce();
    }
}

void EnemyLeech::behave()
{
    if (playerIsDead())
        return;
    // No spacing, and a near distance of a pixel: it practically never backs off.
    approachPlayer(1.f, 100.f, kb::PIXELS_PER_METRE, -1.f);
    PlayerEntity& player = *m_player.get();
    const sf::Vector2f offset = player.worldPosition() - worldPosition();
    if (offset.x * offset.x + offset.y * offset.y <= BiteDistance * BiteDistance &&
        m_biteClock.getElapsedTime() >= sf::milliseconds(330))
    {
        player.takeDamage(BiteDamage, Harm::LeechBite);
        m_biteClock.restart();
    }
}

bool EnemyLeech::throwIsOver() const
{
    // Without a player to turn toward, the throw ends at once: a thrown leech never coasts on unbounded.
    const PlayerEntity* player = m_player.get();
    if (!player || player->m_dead)
        return true;
    const b2Vec2 velocity = m_parts.physics->getVelocity();
    const sf::Vector2f toPlayer = player->worldPosition() - worldPosition();
    // Heading for the player it chases, and a chase keeps the limit: no ramming through the ship at
    // the throw's speed.
    const bool closing = velocity.x * toPlayer.x + velocity.y * toPlayer.y > 0.f;
    return closing || velocity.Length() <= m_chaseSpeed;
}

void EnemyLeech::endThrow()
{
    // The body takes the prefab's number, whose square over the scale squared is the speed.
    m_parts.physics->setSpeedLimit(std::sqrt(m_chaseSpeed) * kb::PIXELS_PER_METRE);
    m_thrown = false;
}

void EnemyLeech::onKilled(const DamageReport& report)
{
    // Two chances in three, whoever the killer.
    if (kb::random(0, 2) != 0)
        dropFluxicles(2);
    DeathLook look;
    look.impactColor = sf::Color(255, 80, 80, 255);
    look.impactLow = 1.2f;
    look.impactHigh = 1.8f;
    look.explosionLow = 1.3f;
    look.explosionHigh = 1.9f;
    look.fragmentsColored = true;
    look.fragmentColor = sf::Color(255, 90, 90, 255);
    look.fragmentsSized = true;
    look.fragmentLow = 0.08f;
    look.fragmentHigh = 0.12f;
    look.fragmentsFewest = 10;
    look.fragmentsMost = 20;
    look.spreadLow = 15.f;
    look.spreadHigh = 80.f;
    look.shake = 1.f;
    showDeath(report, look);
}
