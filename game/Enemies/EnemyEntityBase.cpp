#include "Enemies/EnemyEntityBase.hpp"

#include "Bullets/BulletEntityBase.hpp"
#include "Effects/ExplosionEffect.hpp"
#include "Effects/ParticleBurst.hpp"
#include "Pickups/Fluxicle.hpp"
#include "Player/PlayerEntity.hpp"
#include "Shared/GameGlobals.hpp"

#include <kobal/Game/Components/Physics.hpp>
#include <kobal/Game/Components/Renderer.hpp>
#include <kobal/Game/Components/Transform.hpp>
#include <kobal/Game/ParticleEntity.hpp>
#include <kobal/Game/PhysicsContact.hpp>
#include <kobal/Game/World.hpp>
#include <kobal/System/Assert.hpp>
#include <kobal/System/Camera.hpp>
#include <kobal/System/Math.hpp>
#include <kobal/System/Random.hpp>
#include <kobal/System/Settings.hpp>

#include <algorithm>
#include <cmath>

namespace
{
/// Closer than about 1497 pixels an enemy starts wobbling.
constexpr float WobbleDistanceSquared = 2240000.f;
/// An enemy does not back off within this long of its last attack.
constexpr float BackOffAfterSeconds = 2.f;
/// The hit flash fades by this share per update, the boss's by twice as much.
constexpr float FlashFade = 0.125f;

float randomSign()
{
    return kb::random(0, 1) == 1 ? 1.f : -1.f;
}
} // namespace

EnemyEntityBase::EnemyEntityBase(const std::string& prefab, unsigned extraNeeds)
    : ActorEntityBase(prefab, kb::NeedsTransform | kb::NeedsRenderer | kb::NeedsPhysics | extraNeeds),
      m_player(m_globals->m_player)
{
    // Drawn in this order: the game replays the same from the same seed.
    m_wobble[0] = randomSign();
    m_wobble[1] = kb::random(0.1f, 1.f);
    m_wobble[2] = kb::random(2.f, 4.5f);
    m_wobble[3] = randomSign();
    m_onContactBegin = [this](kb::PhysicsContact& contact) { onContactBegin(contact); };
}

bool EnemyEntityBase::takeDamage(const DamageReport& report)
{
    m_health -= m_damageFactor * report.damage;
    if (m_health <= 0.f && !isDestroyed())
    {
        onKilled(report);
        // Counted here, where every death passes once; after the player's death nothing counts.
        if (killedByPlayer(report) && !playerIsDead())
            m_globals->m_runTally.countKill(m_isBoss);
        destroy();
        return true;
    }
    showHitSparks(report);
    // With reduced flashes a stream of hits keeps a dim glow lit instead of flashing at every one.
    m_flash = kb::Settings::reduceFlashes() ? std::max(m_flash, ReducedFlashPeak) : 1.f;
    return false;
}

void EnemyEntityBase::dropFluxicles(int count)
{
    for (int i = 0; i < count; ++i)
        kb::World::spawn<Fluxicle>(*this);
}

void EnemyEntityBase::postUpdate()
{
    const float fade =
        (m_isBoss ? 2.f * FlashFade : FlashFade) * (kb::Settings::reduceFlashes() ? 0.5f : 1.f);
    m_flash += (0.f - m_flash) * fade;
    if (m_parts.renderer)
    {
        const float red = m_flash * 255.f * (m_isBoss ? 0.4f : 1.f);
        m_parts.renderer->m_color = sf::Color(static_cast<sf::Uint8>(red), 255, 255, 255);
    }
}

bool EnemyEntityBase::killedByPlayer(const DamageReport& report) const
{
    const kb::Entity* source = report.source.get();
    return source && source == m_player.get();
}

bool EnemyEntityBase::playerIsDead() const
{
    const PlayerEntity* player = m_player.get();
    return !player || player->m_dead;
}

void EnemyEntityBase::onContactBegin(kb::PhysicsContact& contact)
{
    // Another enemy's bullet hurts too; only an enemy's own bullets pass harmlessly.
    auto* bullet = dynamic_cast<BulletEntityBase*>(contact.other);
    if (!bullet || bullet->m_owner.get() == this)
        return;
    DamageReport report(bullet);
    report.source = bullet->m_owner;
    takeDamage(report);
}

void EnemyEntityBase::showHitSparks(const DamageReport& report)
{
    kb::ParticleEntity* bits = m_globals->m_impactBitsParticles.get();
    if (!bits)
        return;
    const sf::Vector2f position = worldPosition();
    bits->setPosition(position.x, position.y);
    const kb::Renderer* bulletLook = report.bullet ? report.bullet->components().renderer : nullptr;
    bits->setParticleColor(bulletLook ? bulletLook->m_color : sf::Color(255, 200, 100, 255));
    for (int i = 0; i < 5; ++i)
    {
        bits->setParticleVelocity(kb::random(20.f, 150.f), 0.f, 180.f);
        bits->emitOnce();
    }
}

void EnemyEntityBase::showDeath(const DamageReport& report, const DeathLook& look)
{
    const sf::Vector2f position = worldPosition();
    effects::burst(m_globals->m_impactParticles.get(), position, look.impactColor, look.impactLow,
                   look.impactHigh);
    kb::World::spawn<ExplosionEffect>(*this)->setRandomScale(look.explosionLow, look.explosionHigh);

    kb::ParticleEntity* bits = m_globals->m_impactBitsParticles.get();
    const int count = look.fragmentsFewest == look.fragmentsMost
                          ? look.fragmentsMost
                          : kb::random(look.fragmentsFewest, look.fragmentsMost);
    if (bits)
    {
        // Always from the wreck: the trails of huggers and leeches move the shared debris every update,
        // so wherever it last stood may be across the field.
        bits->setPosition(position.x, position.y);
        if (look.fragmentsColored)
            bits->setParticleColor(look.fragmentColor);
        if (look.fragmentsSized)
            bits->setParticleScale(look.fragmentLow, look.fragmentHigh);
    }
    // Thrown along the killing hit.
    for (int i = 0; i < count; ++i)
    {
        const float speed = kb::random(150.f, 750.f);
        const float spread = kb::random(look.spreadLow, look.spreadHigh);
        if (bits)
        {
            bits->setParticleVelocity(speed, report.angle, spread);
            bits->emitOnce();
        }
    }
    kb::Camera::addShake(look.shake);
}

void EnemyEntityBase::approachPlayer(float nearDistance, float farDistance, float thrust, float spacing)
{
    KB_ASSERT(m_player.get(), "m_player");
    const PlayerEntity* player = m_player.get();
    if (!player || !m_parts.physics || !m_parts.transform)
        return;
    const sf::Vector2f target = player->worldPosition();
    const sf::Vector2f position = worldPosition();
    const float toPlayer = kb::math::angleTo(position, target);
    const sf::Vector2f offset = target - position;
    const float distanceSquared = offset.x * offset.x + offset.y * offset.y;

    m_parts.physics->setRotation(kb::math::toDegrees(toPlayer));
    // The facing the ship had at this step's start: the body turns only when the physics world steps.
    const float facing = kb::math::toRadians(m_parts.transform->getWorldRotation());
    switchWobble(distanceSquared);
    if (m_wandering)
        wobble(facing);
    const float weight = spacing > 0.f ? keepClear(spacing, position) : 1.f;

    if (weight >= 0.01f && distanceSquared > farDistance * farDistance)
        m_parts.physics->addVelocity(toPlayer, 0.25f * thrust * weight);
    else if (distanceSquared < nearDistance * nearDistance &&
             m_attackClock.getElapsedTime().asSeconds() >= BackOffAfterSeconds)
        m_parts.physics->addVelocity(toPlayer, -0.5f * thrust);
    else
        m_parts.physics->dampen(0.1f); // settles inside its band
}

void EnemyEntityBase::switchWobble(float distanceSquared)
{
    // A ship further away than about 1497 pixels never starts wobbling.
    if (!m_wandering && distanceSquared > WobbleDistanceSquared)
        return;
    if (m_wanderClock.getElapsedTime() < m_wanderTime)
        return;
    m_wanderTime = sf::milliseconds(m_wandering ? kb::random(500, 2700) : kb::random(1500, 4200));
    m_wanderClock.restart();
    m_wandering = !m_wandering;
}

void EnemyEntityBase::wobble(float facing)
{
    // A push across the facing whose size and sign drift smoothly.
    const float t = m_lifeSeconds;
    const std::array<float, 4>& p = m_wobble;
    const float push = (p[3] * std::sin(p[1] * t) + std::cos(2.f * std::sin(p[2] * t) + t - 2.f)) *
                       (p[0] * std::cos(-0.5f * t - 3.1f) + std::cos(0.7f * t));
    m_parts.physics->addVelocity(facing + kb::math::Pi / 2.f, push);
}

float EnemyEntityBase::keepClear(float spacing, sf::Vector2f position)
{
    // Every ship asks every step: one list, reused, keeps that free of allocations.
    static std::vector<kb::Entity*> nearby;
    m_parts.physics->queryArea(spacing, nearby);
    float weight = 1.f;
    for (kb::Entity* entity : nearby)
    {
        const auto* other = dynamic_cast<const ActorEntityBase*>(entity);
        if (!other || other == this)
            continue;
        const sf::Vector2f there = other->worldPosition();
        if (there == position)
            continue; // no direction to push along
        m_parts.physics->addVelocity(kb::math::angleTo(position, there), -0.7f);
        weight *= 0.5f; // with seven or more neighbours it stops closing in
    }
    return weight;
}
