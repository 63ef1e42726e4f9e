/*
 * Steers a gunship around the player and runs its bursts with one clock and one target time. Each
 * update, behave() moves the ship, may open a burst and then fires at most one shot; startBurst()
 * and fire() both restart the clock and set or keep what it must reach next. Subclasses supply the
 * numbers and the kind of shot.
 */
#include "Enemies/EnemyGunship.hpp"

#include "Bullets/BulletEntityBase.hpp"
#include "Player/PlayerEntity.hpp"
#include "Shared/SoundCue.hpp"

#include <kobal/Game/Components/Transform.hpp>
#include <kobal/System/Math.hpp>
#include <kobal/System/Random.hpp>

namespace
{
/// Pixels the gunships keep from any other ship.
constexpr float Spacing = 60.f;
/// Pixels: they hover between these distances from the player.
constexpr float Near = 250.f;
constexpr float Far = 600.f;
} // namespace

const EnemyEntityBase::DeathLook EnemyGunship::GunshipDeath = []
{
    DeathLook look;
    look.impactColor = sf::Color(250, 120, 250, 255);
    look.impactLow = 2.2f;
    look.impactHigh = 2.6f;
    look.explosionLow = 1.1f;
    look.explosionHigh = 1.6f;
    look.fragmentsColored = true;
    look.fragmentColor = sf::Color(255, 100, 40, 255);
    // With this false the debris keeps the size it last had, so the two zeros below are not a
    // size.
    look.fragmentsSized = false;
    look.fragmentLow = 0.f;
    look.fragmentHigh = 0.f;
    look.fragmentsFewest = 20;
    look.fragmentsMost = 40;
    look.spreadLow = 15.f;
    look.spreadHigh = 30.f;
    look.shake = 1.5f;
    return look;
}();

EnemyGunship::EnemyGunship(const std::string& prefab, float health, const Gunnery& gunnery)
    : EnemyEntityBase(prefab), m_gunnery(gunnery)
{
    m_health = m_maxHealth = health;
}

void EnemyGunship::onLoad()
{
    m_fireTimer = sf::Time::Zero;
}

void EnemyGunship::behave()
{
    if (playerIsDead())
        return; // the body coasts
    approachPlayer(Near, Far, m_gunnery.thrust, Spacing);
    // The steering has turned the ship toward the player.
    const float aim = kb::math::toRadians(m_parts.transform ? m_parts.transform->getWorldRotation() : 0.f);
    const sf::Vector2f offset = m_player->worldPosition() - worldPosition();
    // Compares squares, so no root is needed: with a range of 600, an offset of (360, 480) gives
    // 129600 + 230400 = 360000 and just counts as in range.
    const bool inRange = offset.x * offset.x + offset.y * offset.y <= m_gunnery.range * m_gunnery.range;
    if (inRange && !m_bursting && m_fireClock.getElapsedTime() >= m_fireTimer)
        startBurst();
    if (m_bursting && m_fireClock.getElapsedTime() >= m_fireTimer)
        fire(aim);
}

void EnemyGunship::startBurst()
{
    m_bursting = true;
    // Drawn once per burst: fire() leaves it alone until the last shot, so the shots of one burst
    // are evenly spaced.
    m_fireTimer = sf::milliseconds(kb::random(m_gunnery.gapLow, m_gunnery.gapHigh));
    m_burstShots = kb::random(m_gunnery.shotsLow, m_gunnery.shotsHigh);
    m_burstCount = 0;
    m_fireClock.restart();
    m_attackClock.restart(); // no backing off for a while
}

void EnemyGunship::fire(float aim)
{
    fireBullet(spawnShot(), aim, m_gunnery.muzzle, m_gunnery.speed);
    soundcue::enemyFire("enemy_shot", worldPosition(), m_player->worldPosition(), ShotVolume, ShotGap);
    m_fireClock.restart();
    // With two shots to fire, the first call counts 1 and returns; the second counts 2, ends the
    // burst and sets the long pause, which runs from that last shot.
    if (++m_burstCount < m_burstShots)
        return;
    m_bursting = false;
    m_fireTimer = sf::milliseconds(kb::random(2000, 3000));
}
