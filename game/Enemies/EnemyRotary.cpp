/*
 * Drives the turret by its animation: whenever no sequence is playing, chooseSequence() starts
 * "shoot" or "idle", and the volley leaves when "shoot" reaches FiringFrame. m_shooting links the
 * two steps: it is set when the sequence starts and cleared by fireCross(), which also draws the
 * next pause. The pause therefore runs from the volley, not from the start of the sequence.
 */
#include "Enemies/EnemyRotary.hpp"

#include "Bullets/EnemyRotaryBullet.hpp"
#include "Effects/ParticleBurst.hpp"
#include "Player/PlayerEntity.hpp"
#include "Shared/GameGlobals.hpp"
#include "Shared/SoundCue.hpp"

#include <kobal/Game/Components/Animation.hpp>
#include <kobal/Game/Components/Transform.hpp>
#include <kobal/Game/ParticleEntity.hpp>
#include <kobal/Game/World.hpp>
#include <kobal/System/Math.hpp>
#include <kobal/System/Random.hpp>

#include <cmath>

namespace
{
/// Pixels: a new volley needs the player this close.
constexpr float Range = 1500.f;
const sf::Color Ice(120, 180, 255, 255);
} // namespace

EnemyRotary::EnemyRotary() : EnemyEntityBase("data/actors/enemy_rotary.kbl", kb::NeedsAnimation)
{
    m_health = m_maxHealth = 400.f;
}

void EnemyRotary::onLoad()
{
    // No pause before the first volley: the turret may start "shoot" as soon as the player is in
    // range.
    m_fireTimer = sf::Time::Zero;
}

void EnemyRotary::behave()
{
    // The animation times the shots and is read without further checks below, so a turret without
    // one neither moves nor fires.
    if (playerIsDead() || !m_parts.animation)
        return;
    approachPlayer(600.f, 1200.f, 1.f, 200.f);
    // Once per "shoot" sequence, however many updates its firing frame lasts.
    if (m_shooting && m_parts.animation->getFrame() == FiringFrame)
        fireCross();
    if (m_parts.animation->getState() != kb::Animation::Playing)
        chooseSequence();
}

void EnemyRotary::fireCross()
{
    const sf::Vector2f position = worldPosition();
    const float base = (m_parts.transform ? m_parts.transform->getWorldRotation() : 0.f) + 45.f;
    kb::ParticleEntity* bits = m_globals->m_impactBitsParticles.get();
    kb::ParticleEntity* impact = m_globals->m_impactParticles.get();
    if (bits)
    {
        // Set once for all four muzzles, since nothing in the loop changes them. The emitter is
        // shared, so the colour and size also stay on it after the volley.
        bits->setParticleColor(Ice);
        bits->setParticleScale(0.04f, 0.09f);
    }
    // Diagonal to the facing: +45, +135, +225 and +315 degrees.
    for (int k = 0; k < 4; ++k)
    {
        // Facing 10 degrees, base is 55 and the four shots leave at 55, 145, 235 and 325 degrees.
        const float angle = kb::math::toRadians(base + 90.f * k);
        fireBullet(kb::World::spawn<EnemyRotaryBullet>(), angle, 40.f, 50.f);
        // The flash sits 50 pixels from the centre, turned 0.5 radians (about 29 degrees) from the
        // shot's own direction.
        const sf::Vector2f muzzle = position + 50.f * kb::math::direction(angle + 0.5f);
        if (bits)
            bits->setPosition(muzzle.x, muzzle.y);
        for (int i = 0; i < 14; ++i)
        {
            const float speed = kb::random(40.f, 160.f);
            const float spread = kb::random(0.f, 259.f);
            if (bits)
            {
                bits->setParticleVelocity(speed, angle, spread);
                bits->emitOnce();
            }
        }
        effects::burst(impact, muzzle, Ice, 0.35f, 0.55f);
    }
    soundcue::enemyFire("enemy_turret", position, m_player->worldPosition(), VolleyVolume, VolleyGap);
    m_fireTimer = sf::milliseconds(kb::random(1500, 4000));
    m_fireClock.restart();
    m_shooting = false;
}

// Reached only when no sequence is playing, so a pause that runs out during "idle" has to wait for
// that sequence to end. Range is checked here alone: once "shoot" has begun, the volley comes even
// if the player moves away.
void EnemyRotary::chooseSequence()
{
    const sf::Vector2f offset = m_player->worldPosition() - worldPosition();
    const bool inRange = offset.x * offset.x + offset.y * offset.y <= Range * Range;
    if (!m_shooting && inRange && m_fireClock.getElapsedTime() >= m_fireTimer)
    {
        m_parts.animation->play("shoot");
        m_shooting = true;
        return;
    }
    m_parts.animation->play("idle");
}

void EnemyRotary::onKilled(const DamageReport& report)
{
    if (killedByPlayer(report))
        dropFluxicles(kb::random(8, 10));
    // The fragments take the colour and size the shared debris last had (meant to be the killing bolt's
    // sparks or the turret's own muzzle flashes), but always leave from the turret.
    DeathLook look;
    look.impactColor = sf::Color(153, 230, 255, 255);
    look.impactLow = 2.4f;
    look.impactHigh = 2.6f;
    look.explosionLow = 1.4f;
    look.explosionHigh = 1.9f;
    look.fragmentsColored = false;
    look.fragmentsSized = false;
    look.fragmentLow = 0.f;
    look.fragmentHigh = 0.f;
    // Equal bounds, so the count is fixed at 40 rather than drawn.
    look.fragmentsFewest = 40;
    look.fragmentsMost = 40;
    look.spreadLow = 15.f;
    look.spreadHigh = 90.f;
    look.shake = 2.5f;
    showDeath(report, look);
}
