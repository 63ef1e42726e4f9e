/*
 * Takes a boss through a repeating round of four phases: ranged attack, leech spiral, flight to
 * the world origin, shield. On an update, behave() records position and rotation, runs the step of
 * the current phase, lets fury ebb outside the shield and fades the shield picture; a step calls
 * enterPhase() once its end condition holds. Fury links the phases: gathered under the shield, it
 * afterwards shortens the volley interval and enlarges the boss while it fades. onLoad() prepares
 * what the steps rely on: the base scale, the shield picture and the health bar.
 */
#include "Enemies/EnemyBossRed.hpp"

#include "Effects/ExplosionEffect.hpp"
#include "Effects/ParticleBurst.hpp"
#include "Effects/SoftFlash.hpp"
#include "Enemies/EnemyBossRedBullet.hpp"
#include "Enemies/EnemyLeech.hpp"
#include "Hud/BossBar.hpp"
#include "Hud/GameMessage.hpp"
#include "Player/PlayerEntity.hpp"
#include "Shared/GameGlobals.hpp"
#include "Shared/Prefab.hpp"
#include "Shared/SoundCue.hpp"

#include <kobal/Game/Components/Physics.hpp>
#include <kobal/Game/Components/Renderer.hpp>
#include <kobal/Game/Components/Transform.hpp>
#include <kobal/Game/ParticleEntity.hpp>
#include <kobal/Game/World.hpp>
#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/Assets/SoundAsset.hpp>
#include <kobal/System/Camera.hpp>
#include <kobal/System/Math.hpp>
#include <kobal/System/Random.hpp>
#include <kobal/System/Settings.hpp>

#include <algorithm>
#include <cmath>

namespace
{
// Length of both the attack and the shield phase; the leech phase ends by count and the flight to
// the centre by distance.
constexpr float PhaseSeconds = 10.f;
constexpr float FirstVolleySeconds = 1.5f;
// Fifteen leeches make a full turn (15 * 24 = 360), so a spiral of 50 winds round three and a
// third times.
constexpr float LeechSpacingDegrees = 24.f;
constexpr float LeechDistance = 300.f;
constexpr float LeechSpeed = 100.f;
constexpr float CentreReach = 20.f;
const sf::Color Crimson(255, 100, 100, 255);
const sf::Color GunGlow(255, 120, 120, 255);
/// The sizes of the glows that stand in for the bursts of light with reduced flashes: about as wide as
/// the bursts and, at the death, the fireball.
constexpr float ArrivalGlowScale = 1.5f;
constexpr float DeathGlowScale = 3.f;

const char* const VictoryLines[] = {
    "Vessalor is defeated!", "You have now beaten", "everything there is",     "to this game yet.",
    "You can keep fighting", "if you want to.",     "Stay tuned for updates.",
};

void playSound(const char* id, float volume)
{
    if (kb::SoundAsset* sound = kb::AssetManager::getSound(id))
        sound->play(volume);
}
} // namespace

EnemyBossRed::EnemyBossRed() : EnemyEntityBase("data/actors/enemy_boss_red.kbl")
{
    // Set together so that the bar's fraction starts at 1 and its divisor is not zero.
    m_health = m_maxHealth = 48000.f;
}

// The bar's callback captures this boss and reads its health, so the bar must not outlast it.
EnemyBossRed::~EnemyBossRed()
{
    // The bar may already be gone: it takes itself down once the fight is over.
    if (BossBar* bar = m_bossBar.get())
        bar->destroy();
}

void EnemyBossRed::onLoad()
{
    m_isBoss = true;
    m_globals->m_bossActive = true;
    m_fury = 1.f;
    m_size = 1.f;
    m_phase = BossPhase::Attack;
    // Taken before setSize() first runs: that writes base scale times size, so a later reading
    // would already contain a size factor. The x value serves both axes.
    if (m_parts.transform)
        m_baseScale = m_parts.transform->m_scale.x;

    // Starts invisible; fadeShield() brings it up when the shield phase begins.
    kb::Entity* shield = spawnPrefab("data/effects/boss_red_shield.kbl");
    if (shield->hasComponent<kb::Renderer>())
        shield->getComponent<kb::Renderer>()->setOpacity(0.f);
    if (shield->hasComponent<kb::Transform>())
        shield->getComponent<kb::Transform>()->m_inheritRotation = false; // it does not spin with the boss
    m_shield = shield;
    m_bossBar = kb::World::spawn<BossBar>(BarSource{this, [this] { return m_health / m_maxHealth; }});

    burstOfLight(worldPosition(), {5.f, 5.1f}, 1, 0.f, ArrivalGlowScale);
    kb::Camera::addShake(5.f);
    playSound("big_boom", 90.f);
    announce("Vessalor appears!");
}

void EnemyBossRed::onStruckByPlayerBolt()
{
    if (m_phase == BossPhase::Shielded)
        m_fury = std::min(m_fury + 0.2f, MaxFury);
}

// Falls by 0.35 s per point of fury above 1, but by 1 s at most: 1.1 s at fury 1, 0.4 s at fury 3,
// 0.1 s from about 3.86 up. Without the cap fury 5 would give 1.1 - 1.4 = -0.3 s.
sf::Time EnemyBossRed::volleyInterval() const
{
    return sf::seconds(1.1f - std::min(0.35f * (m_fury - 1.f), 1.f));
}

// The reach grows with the size: at size 1.5 a muzzle lies 420 pixels out. The index must lie
// within GunAngles.
sf::Vector2f EnemyBossRed::muzzle(int gun) const
{
    const float angle = m_lastRotation + kb::math::toRadians(GunAngles[static_cast<std::size_t>(gun)]);
    return m_lastPosition + GunReach * m_size * kb::math::direction(angle);
}

void EnemyBossRed::behave()
{
    // Without a living player or a body nothing below runs: no phase ends, no gun fires, and the
    // shield keeps its opacity and damage factor.
    const PlayerEntity* player = m_player.get();
    if (!player || player->m_dead || !m_parts.physics)
        return;
    // Stored before the phase step, because muzzle(), fireVolley() and returnToCentre() work from
    // these values.
    m_lastPosition = worldPosition();
    m_lastRotation = kb::math::toRadians(m_parts.transform ? m_parts.transform->getWorldRotation() : 0.f);
    const sf::Vector2f offset = player->worldPosition() - m_lastPosition;
    const float distance = kb::math::length(offset);
    const float facing = std::atan2(offset.y, offset.x);

    switch (m_phase)
    {
    case BossPhase::Attack:
        attack(offset, distance, facing);
        break;
    case BossPhase::SpawnLeeches:
        spawnLeeches();
        break;
    case BossPhase::ReturnToCentre:
        returnToCentre(facing);
        break;
    case BossPhase::Shielded:
        shielded();
        break;
    }
    // Tested after the phase step, so the update that raises the shield already skips the ebb.
    if (m_phase != BossPhase::Shielded && m_fury > 1.f)
        calm();
    fadeShield();
}

// Above 1300 and below 2200 pixels no distance band applies, and the boss keeps its speed apart
// from the wobble. The pushes are added per update, not scaled by the frame time.
void EnemyBossRed::attack(sf::Vector2f toPlayer, float distance, float facing)
{
    kb::Physics& physics = *m_parts.physics;
    physics.setRotation(kb::math::toDegrees(facing));
    // At distance zero the division is avoided and the push away is zero.
    const sf::Vector2f way = distance > 0.f ? toPlayer / distance : sf::Vector2f();
    // Distance bands: rush in from afar, close in, hold, slow down, back off.
    if (distance >= 3200.f)
        physics.addVelocity(b2Vec2(2.5f * way.x, 2.5f * way.y));
    else if (distance >= 2200.f)
        physics.addVelocity(b2Vec2(1.1f * way.x, 1.1f * way.y));
    else if (distance > 800.f && distance <= 1300.f)
        physics.dampen(0.05f);
    else if (distance <= 800.f)
        physics.addVelocity(b2Vec2(-0.5f * way.x, -0.5f * way.y));

    // A push at right angles to the facing, between -2 and 2; at t = 1.57 it is about 2 * 1 * 0.92
    // = 1.85.
    const float t = m_lifeSeconds;
    physics.addVelocity(facing + kb::math::Pi / 2.f, 2.f * std::sin(t) * std::cos(t / 4.f));

    if (m_phaseClock.getElapsedTime().asSeconds() >= PhaseSeconds)
    {
        enterPhase(BossPhase::SpawnLeeches);
        // The last spiral left the count past LeechesPerSpiral; unless it is cleared, the next one
        // would end at its first tick.
        m_leechCount = 0;
    }
    if (m_lifeSeconds > FirstVolleySeconds)
        fireCannons();
}

// Works in ticks at least 80 ms apart: ticks 0 to 49 throw out one leech each and the next one
// ends the phase, so a spiral takes 4 s or slightly more. The guns stay silent meanwhile.
void EnemyBossRed::spawnLeeches()
{
    kb::Physics& physics = *m_parts.physics;
    physics.dampen(0.05f);
    // Scaled by the frame time, so the spin builds up at the same pace whatever the update rate.
    physics.setAngularVelocity(physics.getAngularVelocity() + 10.f * m_deltaSeconds);
    if (m_leechClock.getElapsedTime() < sf::milliseconds(80))
        return;
    if (m_leechCount >= LeechesPerSpiral)
    {
        enterPhase(BossPhase::ReturnToCentre);
        physics.setAngularVelocity(0.f);
        // After the silent spiral the interval has long run out; without the restart a volley
        // would go off at once, with no charging glow.
        m_cannonClock.restart();
    }
    else
    {
        // The leeches start on one circle round the boss; the earlier ones have flown further when
        // the next appears, which draws the spiral.
        const float angle = kb::math::toRadians(LeechSpacingDegrees * static_cast<float>(m_leechCount));
        const sf::Vector2f way = kb::math::direction(angle);
        const sf::Vector2f place = worldPosition() + LeechDistance * way;
        EnemyLeech* leech = kb::World::spawn<EnemyLeech>();
        if (kb::Physics* body = leech->components().physics)
            body->setPosition(place.x, place.y);
        leech->throwOut(LeechSpeed * way); // flung out past its chasing speed, so that the spiral opens
        effects::burst(m_globals->m_impactParticles.get(), place, sf::Color(255, 90, 90, 255), 0.7f, 0.8f);
    }
    m_leechClock.restart();
    ++m_leechCount;
}

void EnemyBossRed::returnToCentre(float facing)
{
    kb::Physics& physics = *m_parts.physics;
    // The centre is the world origin, so the negated position points toward it.
    physics.addVelocity(std::atan2(-m_lastPosition.y, -m_lastPosition.x), 5.f);
    if (kb::math::length(m_lastPosition) <= CentreReach)
    {
        physics.dampen(1.f);
        enterPhase(BossPhase::Shielded);
        m_shieldClock.restart();
        // Fury left from the last round is dropped, so each shield phase gathers its own from 1.
        m_fury = 1.f;
    }
    physics.setRotation(kb::math::toDegrees(facing));
    fireCannons();
}

void EnemyBossRed::shielded()
{
    kb::Physics& physics = *m_parts.physics;
    physics.dampen(0.4f);
    physics.setAngularVelocity(physics.getAngularVelocity() + 2.f * m_deltaSeconds);
    // The size moves a twelfth of the way to its target per update. At fury 1 the target rises
    // from about 0.68 to 1.18 over the ten seconds; at fury 5 it ends near 1.51.
    const float t = m_shieldClock.getElapsedTime().asSeconds();
    // Grows slowly while it sits, and faster the more fury it has gathered.
    setSize(m_size + (std::log(2.5f * m_fury) / 5.f + 0.5f + 0.05f * t - m_size) / 12.f);
    if (t >= PhaseSeconds)
    {
        enterPhase(BossPhase::Attack);
        physics.setAngularVelocity(0.f);
    }
}

// The loss is proportional to the excess: 0.4 per second at fury 5, 0.1 at fury 2.
void EnemyBossRed::calm()
{
    // Fury ebbs back toward 1 over tens of seconds, and the boss shrinks with it.
    m_fury += (1.f - m_fury) / 10.f * m_deltaSeconds;
    // This target equals the shield's at ten seconds, where 0.5 + 0.05 * t reaches 1, so the size
    // does not jump when the phase changes.
    setSize(m_size + (std::log(2.5f * m_fury) / 5.f + 1.f - m_size) * 0.125f);
}

void EnemyBossRed::fadeShield()
{
    const bool shielded = m_phase == BossPhase::Shielded;
    // Set ahead of the early return, so it holds even without a shield picture: a hit of 100 takes
    // 10 points while shielded.
    m_damageFactor = shielded ? 0.1f : 1.f;
    kb::Entity* shield = m_shield.get();
    if (!shield || !shield->hasComponent<kb::Renderer>())
        return;
    kb::Renderer* renderer = shield->getComponent<kb::Renderer>();
    const float opacity = renderer->m_color.a / 255.f;
    // Covers a tenth of the remaining gap per update: from 0 toward 0.8 the first step is 0.08.
    renderer->setOpacity(opacity + ((shielded ? 0.8f : 0.f) - opacity) / 10.f);
}

void EnemyBossRed::fireCannons()
{
    // Worked out anew on each call, so a change of fury takes effect in the middle of a charge.
    const sf::Time interval = volleyInterval();
    const sf::Time elapsed = m_cannonClock.getElapsedTime();
    glowGuns(std::min(elapsed / interval, 1.f));
    if (elapsed >= interval)
        fireVolley();
}

void EnemyBossRed::glowGuns(float charge)
{
    kb::ParticleEntity* impact = m_globals->m_impactParticles.get();
    // At most one round of glows per 50 ms, however fast updates come.
    if (!impact || m_glowClock.getElapsedTime() < sf::milliseconds(50))
        return;
    for (int gun = 0; gun < static_cast<int>(GunAngles.size()); ++gun)
        effects::burst(impact, muzzle(gun), GunGlow, 0.3f * charge, 0.5f * charge);
    m_glowClock.restart();
}

void EnemyBossRed::fireVolley()
{
    kb::ParticleEntity* impact = m_globals->m_impactParticles.get();
    kb::ParticleEntity* bits = m_globals->m_impactBitsParticles.get();
    for (int gun = 0; gun < static_cast<int>(GunAngles.size()); ++gun)
    {
        const float angle = m_lastRotation + kb::math::toRadians(GunAngles[static_cast<std::size_t>(gun)]);
        const sf::Vector2f place = muzzle(gun);
        // Angle and reach are those muzzle() uses, which keeps shell and muzzle flash together.
        fireBullet(kb::World::spawn<EnemyBossRedBullet>(), angle, GunReach * m_size, 70.f);
        effects::burst(impact, place, GunGlow, 0.7f, 0.8f);
        // A false result leaves out just this gun's sparks; its shell has already been spawned.
        if (!effects::prepare(bits, place, sf::Color(255, 70, 70, 255), 0.02f, 0.1f))
            continue;
        for (int i = 0; i < 30; ++i)
        {
            bits->setParticleVelocity(kb::random(10.f, 50.f), angle, kb::random(10.f, 30.f));
            bits->emitOnce();
        }
    }
    m_parts.physics->addVelocity(m_lastRotation - kb::math::Pi, 5.f); // the recoil
    playSound("boss_cannon", 50.f);
    m_cannonClock.restart();
}

void EnemyBossRed::onKilled(const DamageReport& report)
{
    m_globals->m_bossActive = false;
    const sf::Vector2f position = worldPosition();
    burstOfLight(position, {3.f, 5.1f}, 3, 250.f, DeathGlowScale);
    playSound("big_boom", 90.f);
    kb::Camera::addShake(5.f);
    // The refill does not depend on who dealt the killing hit.
    if (PlayerEntity* player = m_player.get())
        player->addEnergy(player->m_maxEnergy);
    ExplosionEffect* fireball = kb::World::spawn<ExplosionEffect>(*this);
    fireball->setRandomScale(5.1f, 6.6f);
    if (kb::Settings::reduceFlashes())
        fireball->riseSoftly(); // its white-hot opening frames would flash
    if (kb::ParticleEntity* bits = m_globals->m_impactBitsParticles.get())
    {
        bits->setParticleColor(sf::Color(255, 100, 40, 255));
        bits->setPosition(position.x, position.y);
        for (int i = 0; i < 500; ++i)
        {
            // A spread of 360 degrees throws the debris all round, so the hit's angle does not
            // steer it.
            bits->setParticleVelocity(kb::random(350.f, 750.f), report.angle, 360.f);
            bits->emitOnce();
        }
    }
    for (const char* line : VictoryLines)
        announce(line);
}

void EnemyBossRed::burstOfLight(sf::Vector2f centre, sf::Vector2f scale, int bursts, float spread,
                                float softScale)
{
    const bool soft = kb::Settings::reduceFlashes();
    if (soft)
        kb::World::spawn<SoftFlash>(centre, Crimson, softScale);
    kb::ParticleEntity* impact = m_globals->m_impactParticles.get();
    if (!impact)
        return;
    // With the glow the bursts are still emitted, unseen: particles draw from the game's generator, and
    // the player's comfort must not change the course of a game.
    impact->setParticleColor(soft ? sf::Color(Crimson.r, Crimson.g, Crimson.b, 0) : Crimson);
    impact->setParticleScale(scale.x, scale.y);
    for (int i = 0; i < bursts; ++i)
    {
        sf::Vector2f offset;
        if (spread > 0.f)
        {
            // Separate statements fix the draw of x before y; as two arguments of one call their
            // order would be unspecified, and a replay from the same seed could differ.
            offset.x = kb::random(-spread, spread);
            offset.y = kb::random(-spread, spread);
        }
        impact->setPosition(centre.x + offset.x, centre.y + offset.y);
        impact->emitOnce();
    }
}

// Restarts the phase clock alone; the callers reset the leech count, the cannon and shield clocks
// and the fury. onLoad() sets the phase directly, so the arrival sounds no horn.
void EnemyBossRed::enterPhase(BossPhase phase)
{
    m_phase = phase;
    m_phaseClock.restart();
    // The horn says the boss changes its tactic, a tone higher for the leeches; the shield has its own
    // sound. The way back to the centre follows the leeches at once and needs none.
    if (phase == BossPhase::Attack)
        soundcue::play("boss_phase", PhaseVolume);
    else if (phase == BossPhase::SpawnLeeches)
        soundcue::play("boss_phase", PhaseVolume, 1.189f);
    else if (phase == BossPhase::Shielded)
        soundcue::play("boss_shield", ShieldVolume);
}

// Changes of size go through here because m_size also sets the guns' reach; picture and muzzles
// stay in step.
void EnemyBossRed::setSize(float size)
{
    m_size = size;
    if (m_parts.transform)
        m_parts.transform->m_scale = {m_baseScale * size, m_baseScale * size};
}

void EnemyBossRed::announce(const char* text) const
{
    if (GameMessage* line = m_globals->m_gameMessage.get())
        line->push(text);
}
