/*
 * Runs the hugger's two phases, the hunt and the burning fuse, on one clock. Until it latches, the
 * clock measures the hunt and ends it after HuntSeconds; latching restarts the clock, which then
 * measures the fuse. Both ends go through selfDestruct(), but only the fuse goes through blast()
 * first, which deals the damage to others. Latching is never undone, so a player who gets away can
 * escape the damage but not stop the blast.
 */
#include "Enemies/EnemyHugger.hpp"

#include "Effects/ParticleBurst.hpp"
#include "Player/PlayerEntity.hpp"
#include "Shared/GameGlobals.hpp"

#include <kobal/Game/Components/Physics.hpp>
#include <kobal/Game/Components/Transform.hpp>
#include <kobal/Game/ParticleEntity.hpp>
#include <kobal/System/Camera.hpp>
#include <kobal/System/Math.hpp>
#include <kobal/System/Random.hpp>

namespace
{
// Square pixels, compared with squared distances; the root is about 254.95. It decides both the
// latching and whether the blast reaches the player.
constexpr float LatchDistanceSquared = 65000.f;
const sf::Color Amber(255, 190, 20, 255);
} // namespace

EnemyHugger::EnemyHugger() : EnemyEntityBase("data/actors/enemy_hugger.kbl")
{
    m_health = m_maxHealth = 90.f;
}

void EnemyHugger::update()
{
    behave();
    // Two almost still sparks left behind per update.
    if (kb::ParticleEntity* bits =
            effects::prepare(m_globals->m_impactBitsParticles.get(), worldPosition(), Amber, 0.08f, 0.12f))
    {
        const float behind =
            kb::math::toRadians((m_parts.transform ? m_parts.transform->getWorldRotation() : 0.f) - 180.f);
        for (int i = 0; i < 2; ++i)
        {
            bits->setParticleVelocity(kb::random(0.f, 1.f), behind, 0.f);
            bits->emitOnce();
        }
    }
}

void EnemyHugger::behave()
{
    // Both time checks lie below, so with the player dead neither the hunt nor the fuse can end in
    // self-destruction.
    if (playerIsDead())
        return;
    approachPlayer(1.f, 100.f, m_latched ? 0.75f : 11.f, 10.f);
    const sf::Vector2f offset = m_player->worldPosition() - worldPosition();
    const float distanceSquared = offset.x * offset.x + offset.y * offset.y;
    if (!m_latched)
    {
        if (distanceSquared <= LatchDistanceSquared)
        {
            // The restart must come before the hunt check below: a ship that latches just as its
            // 15 seconds run out then reads about zero and lights its fuse instead of destroying
            // itself.
            m_latched = true;
            m_fuseClock.restart();
        }
        if (m_fuseClock.getElapsedTime().asSeconds() >= HuntSeconds)
            selfDestruct();
        return;
    }
    // Swells by half its size a second while the fuse burns.
    if (m_parts.transform)
    {
        // Scaled by the update's duration, so the growth doesn't depend on the update rate: over
        // the half-second fuse a scale of 1 reaches about 1.25.
        const float swollen = m_parts.transform->getWorldScale().x + 0.5f * m_deltaSeconds;
        m_parts.transform->m_scale = {swollen, swollen};
    }
    if (m_fuseClock.getElapsedTime() >= m_fuseTime)
        blast(distanceSquared);
}

void EnemyHugger::blast(float distanceSquared)
{
    const sf::Vector2f position = worldPosition();
    // Without a physics component the list is empty, and the blast can hurt only the player.
    for (kb::Entity* entity :
         m_parts.physics ? m_parts.physics->queryArea(BlastRadius) : std::vector<kb::Entity*>())
    {
        auto* enemy = dynamic_cast<EnemyEntityBase*>(entity);
        // Skips bosses and the ship itself, whose own end comes from selfDestruct() below.
        if (!enemy || enemy == this || enemy->m_isBoss)
            continue;
        DamageReport report;
        report.source = this;
        report.damage = BlastOnEnemies;
        report.angle = kb::math::angleTo(position, enemy->worldPosition());
        enemy->takeDamage(report);
    }
    // Only a player still within reach at the blast takes it.
    if (distanceSquared <= LatchDistanceSquared)
    {
        m_player->takeDamage(BlastOnPlayer, Harm::HuggerBlast);
        kb::Camera::addShake(4.f);
    }
    else
    {
        kb::Camera::addShake(1.f);
    }
    selfDestruct();
}

void EnemyHugger::selfDestruct()
{
    // Ends the ship through ordinary damage with itself as the source, so onKilled() can tell this
    // death from a kill by the player.
    DamageReport report;
    report.source = this;
    report.damage = 100.f; // more than its health
    report.angle =
        kb::math::toRadians((m_parts.transform ? m_parts.transform->getWorldRotation() : 0.f) - 180.f);
    takeDamage(report);
}

void EnemyHugger::onKilled(const DamageReport& report)
{
    if (killedByPlayer(report))
        dropFluxicles(6);
    DeathLook look;
    look.impactColor = Amber;
    // A latched ship dies with a larger flash than one destroyed during the hunt.
    look.impactLow = m_latched ? 3.8f : 2.2f;
    look.impactHigh = m_latched ? 4.5f : 2.8f;
    look.explosionLow = 1.3f;
    look.explosionHigh = 1.9f;
    look.fragmentsColored = true;
    look.fragmentColor = Amber;
    look.fragmentsSized = true;
    look.fragmentLow = 0.08f;
    look.fragmentHigh = 0.12f;
    look.fragmentsFewest = 30;
    look.fragmentsMost = 40;
    look.spreadLow = 15.f;
    look.spreadHigh = 80.f;
    look.shake = 1.f;
    showDeath(report, look);
}
