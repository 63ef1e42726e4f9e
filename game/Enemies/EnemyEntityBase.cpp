#include "Enemies/EnemyEntityBase.hpp"

#include "Bullets/BulletEntityBase.hpp"
#include "GameGlobals.hpp"
#include "Pickups/Fluxicle.hpp"

#include <kobal/Game/Components/Renderer.hpp>
#include <kobal/Game/ParticleEntity.hpp>
#include <kobal/Game/PhysicsContact.hpp>
#include <kobal/Game/World.hpp>
#include <kobal/System/Random.hpp>

EnemyEntityBase::EnemyEntityBase(const std::string& prefab, unsigned extraNeeds)
    : ActorEntityBase(prefab, kb::NeedsTransform | kb::NeedsRenderer | kb::NeedsPhysics | extraNeeds)
{
    m_onContactBegin = [this](kb::PhysicsContact& contact) { onContactBegin(contact); };
}

bool EnemyEntityBase::takeDamage(const DamageReport& report)
{
    m_health -= m_damageFactor * report.damage;
    if (m_health <= 0.f && !isDestroyed())
    {
        onKilled(report);
        destroy();
        return true;
    }
    showHitSparks(report);
    m_flash = 1.f;
    return false;
}

void EnemyEntityBase::onKilled(const DamageReport&) {}

void EnemyEntityBase::dropFluxicles(int count)
{
    for (int i = 0; i < count; ++i)
        kb::World::spawn<Fluxicle>(*this);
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
