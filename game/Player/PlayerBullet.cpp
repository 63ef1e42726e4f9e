/*
 * Flies the player's bolt and stages what its impact shows and does. onLoad() copies the player's
 * stance into the bolt, which sets its colour and later decides between the plain hit and the red
 * one with a splash. steer() shapes size, speed and lifetime from the bolt's age, and onHit() runs
 * the effects in turn. The light and the sparks share one particle emitter from the globals, so
 * each sets the emitter up again before it emits.
 */
#include "Player/PlayerBullet.hpp"

#include "Actors/ActorEntityBase.hpp"
#include "Actors/AreaDamage.hpp"
#include "Effects/ParticleBurst.hpp"
#include "Player/PlayerEntity.hpp"
#include "Shared/GameGlobals.hpp"

#include <kobal/Game/Components/Physics.hpp>
#include <kobal/Game/Components/Renderer.hpp>
#include <kobal/Game/Components/Transform.hpp>
#include <kobal/Game/ParticleEntity.hpp>
#include <kobal/System/Assert.hpp>
#include <kobal/System/Math.hpp>
#include <kobal/System/Random.hpp>

#include <algorithm>

namespace
{
constexpr float BaseDamage = 120.f;
/// One draw in eleven (9 or 10 of 0 ... 10) throws a bigger burst.
bool bigBurst()
{
    return kb::random(0, 10) >= 9;
}
} // namespace

PlayerBullet::PlayerBullet() : BulletEntityBase("data/bullets/playerbullet.kbl")
{
    m_damage = BaseDamage;
}

// The stance is copied once, so a bolt in flight keeps its colour and its kind of hit when the
// player changes stance. Without a player both stay as they were built.
void PlayerBullet::onLoad()
{
    const PlayerEntity* player = GameGlobals::get()->m_player.get();
    KB_ASSERT(player, "player");
    if (!player)
        return;
    m_stance = player->m_stance;
    if (m_parts.renderer)
        m_parts.renderer->m_color = stanceTraits(m_stance).bulletColor;
}

// The multiplier is read when the damage is asked for, not at launch, so a change during the
// flight counts. A bolt with another owner, or one that outlives the player, deals the plain
// m_damage.
float PlayerBullet::getDamage() const
{
    const PlayerEntity* player = GameGlobals::get()->m_player.get();
    if (player && m_owner.get() == player)
        return m_damage * player->getDamageMultiplier();
    return m_damage;
}

void PlayerBullet::steer()
{
    const float age = m_ageClock.getElapsedTime().asSeconds();
    // Shrinks from 0.6 at launch to 0.35 at 0.05 s and stays at 0.25 from 0.07 s on. The speed
    // gain below starts at about that same age, since age * age must first exceed 0.005; at 0.3 s
    // it is 2.125 per update.
    const float scale = std::max(0.6f - 5.f * age, 0.25f);
    if (m_parts.transform)
        m_parts.transform->m_scale = {scale, scale};
    if (age > LifeSeconds)
        destroy();
    // Per update: a bolt launched at 110 m/s passes TopSpeed within about half a second.
    if (m_speed < TopSpeed)
        m_speed += 25.f * std::max(age * age - 0.005f, 0.f);
}

bool PlayerBullet::onHit(kb::Entity* other)
{
    // The entity hit takes the damage in its own contact handler; the bolt adds the light and the splash.
    const std::shared_ptr<GameGlobals> globals = GameGlobals::get();
    const sf::Vector2f position = m_parts.transform ? m_parts.transform->getWorldPosition() : sf::Vector2f();
    kb::ParticleEntity* impact = globals->m_impactParticles.get();
    kb::ParticleEntity* bits = globals->m_impactBitsParticles.get();
    if (impact)
        burstLight(*impact, position);
    if (bits)
        sprayFragments(*bits, position);
    // The entity hit is passed along so that the splash leaves it out; it would otherwise be
    // damaged twice by one bolt.
    if (m_stance == Stance::Red)
        splash(position, other);
    const ActorEntityBase* enemy = asEnemy(other);
    if (enemy && impact)
        sparkOn(*impact, *enemy);
    // The cast gives null for anything that is not an actor, and for a null `other`, so only
    // actors are told of the strike.
    if (auto* actor = dynamic_cast<ActorEntityBase*>(other))
        actor->onStruckByPlayerBolt();
    return true;
}

void PlayerBullet::burstLight(kb::ParticleEntity& impact, sf::Vector2f position) const
{
    const bool big = bigBurst();
    const sf::Color color = m_parts.renderer ? m_parts.renderer->m_color : sf::Color::White;
    if (m_stance == Stance::Red)
        effects::burst(&impact, position, color, 0.6f, big ? 2.5f : 1.f);
    else
        effects::burst(&impact, position, color, 0.3f, big ? 1.2f : 0.6f);
}

void PlayerBullet::sprayFragments(kb::ParticleEntity& bits, sf::Vector2f position) const
{
    // Position and colour are set once for all fifty fragments; only the velocity is drawn anew
    // before each is emitted.
    effects::prepare(&bits, position, m_parts.renderer ? m_parts.renderer->m_color : sf::Color::White, 0.02f,
                     0.1f);
    for (int i = 0; i < 50; ++i)
    {
        const float speed = kb::random(0.f, 250.f);
        // Two thirds fly on, one third bounces back.
        const float direction = kb::random(0, 2) == 0 ? m_angle - kb::math::Pi : m_angle;
        bits.setParticleVelocity(speed, direction, kb::random(0.f, 50.f));
        bits.emitOnce();
    }
}

void PlayerBullet::splash(sf::Vector2f position, const kb::Entity* hit) const
{
    // The base damage without the player's multiplier: 78 at the centre, nothing at SplashRadius.
    const auto aim = [&](const ActorEntityBase& enemy, DamageReport& report)
    {
        // Bosses take no splash at all, only direct hits.
        if (&enemy == hit || enemy.m_isBoss)
            return false;
        const sf::Vector2f offset = enemy.worldPosition() - position;
        // g is the squared distance as a share of the squared radius, and it is squared again
        // below, so the damage stays high near the centre and drops steeply at the rim: at half
        // the radius g is 0.25 and 73 of the 78 remain. The cap at 1 keeps the damage from going
        // negative for an enemy whose centre lies beyond the radius.
        const float g =
            std::min((offset.x * offset.x + offset.y * offset.y) / (SplashRadius * SplashRadius), 1.f);
        report.source = m_owner;
        report.damage = m_damage * 0.65f * (1.f - g * g);
        // Points from the impact towards the enemy, so the report's direction is outward from the
        // splash, not along the bolt's flight.
        report.angle = kb::math::angleTo(position, enemy.worldPosition());
        return true;
    };
    damageEnemiesWithin(m_parts.physics, SplashRadius, aim);
}

// Two sparks appear around the enemy's own centre, up to 30 pixels off on each axis, rather than
// where the bolt struck. A boss gets larger ones in the bolt's colour, other enemies small white
// ones.
void PlayerBullet::sparkOn(kb::ParticleEntity& impact, const ActorEntityBase& enemy) const
{
    const bool big = bigBurst();
    if (enemy.m_isBoss)
    {
        impact.setParticleColor(m_parts.renderer ? m_parts.renderer->m_color : sf::Color::White);
        impact.setParticleScale(1.f, big ? 1.8f : 1.4f);
    }
    else
    {
        impact.setParticleColor(sf::Color::White);
        impact.setParticleScale(0.3f, big ? 0.7f : 0.4f);
    }
    const sf::Vector2f position = enemy.worldPosition();
    for (int i = 0; i < 2; ++i)
    {
        const float dx = kb::random(-30.f, 30.f);
        const float dy = kb::random(-30.f, 30.f);
        impact.setPosition(position.x + dx, position.y + dy);
        impact.emitOnce();
    }
}
