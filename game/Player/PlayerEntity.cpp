/*
 * Runs the ship's life from the menu to its wreck and keeps its energy and flux. reset() parks it
 * invisible, beginSpawn() starts a life, and update() flies and fights while the state is Playing.
 * Hits and costs change energy and flux through clamping helpers at various moments, but warnings
 * and death are judged once per update, from ratios taken after the ship has acted. That order
 * matters: judged earlier, they would lag one update behind. The companions are reached through
 * references that may read null, so each use tests them.
 */
#include "Player/PlayerEntity.hpp"

#include "Actors/AreaDamage.hpp"
#include "Bullets/BulletEntityBase.hpp"
#include "Effects/ParticleBurst.hpp"
#include "Hud/GameMessage.hpp"
#include "Hud/HudBar.hpp"
#include "Player/PlayerCharge.hpp"
#include "Player/PlayerFade.hpp"
#include "Player/PlayerLash.hpp"
#include "Player/PlayerSmoke.hpp"
#include "Shared/GameGlobals.hpp"
#include "Shared/Prefab.hpp"

#include <kobal/Game/Components/Animation.hpp>
#include <kobal/Game/Components/ParticleComponent.hpp>
#include <kobal/Game/Components/Physics.hpp>
#include <kobal/Game/Components/Renderer.hpp>
#include <kobal/Game/Components/Transform.hpp>
#include <kobal/Game/ParticleEntity.hpp>
#include <kobal/Game/PhysicsContact.hpp>
#include <kobal/Game/World.hpp>
#include <kobal/Particles/ParticleSystem.hpp>
#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/Assets/SoundAsset.hpp>
#include <kobal/System/Camera.hpp>
#include <kobal/System/Math.hpp>
#include <kobal/System/Settings.hpp>

#include <algorithm>
#include <cmath>

namespace
{
constexpr float FullEnergy = 20000.f;
constexpr float FullFlux = 100.f;
/// The ship's collision category: the player's bullets (mask 3) pass through it.
constexpr std::uint32_t PlayerCategory = 4;
/// Enemies within this many pixels of the ship take DeathBlastDamage when it dies.
constexpr float DeathBlastRadius = 1300.f;
constexpr float DeathBlastDamage = 1000.f;

const char* const Prefab = "data/actors/player.kbl";

// Both outputs are written on every call, with null when the sprite is gone or lacks that
// component. A non-null return therefore promises neither pointer, and callers test the one they
// need.
kb::Entity* spriteOf(const kb::EntityRef<kb::Entity>& sprite, kb::Transform** transform,
                     kb::Renderer** renderer)
{
    kb::Entity* entity = sprite.get();
    *transform =
        entity && entity->hasComponent<kb::Transform>() ? entity->getComponent<kb::Transform>() : nullptr;
    *renderer =
        entity && entity->hasComponent<kb::Renderer>() ? entity->getComponent<kb::Renderer>() : nullptr;
    return entity;
}
} // namespace

// The flags name the parts update() counts on once isComplete() has passed. reset() and
// setStance() do not ask isComplete(), so they test each pointer themselves.
PlayerEntity::PlayerEntity()
    : ActorEntityBase(Prefab, kb::NeedsTransform | kb::NeedsRenderer | kb::NeedsPhysics | kb::NeedsAnimation)
{
    m_collisionCategory = PlayerCategory;
    m_onContactBegin = [this](kb::PhysicsContact& contact) { onContactBegin(contact); };
    m_onShouldCollide = [this](kb::PhysicsContact& contact) { return shouldCollide(contact); };
}

PlayerEntity::~PlayerEntity() = default;

void PlayerEntity::onLoad()
{
    // Here rather than in the constructor: a reference holds the entity only once the World has it.
    m_globals->m_player = this;
    m_globals->m_playerShip = this;

    // They step in depth order like everything else (see World): their prefabs' layers say who acts after
    // the ship.
    m_lash = kb::World::spawn<PlayerLash>(this);
    m_fade = kb::World::spawn<PlayerFade>(this);
    m_charge = kb::World::spawn<PlayerCharge>(this);
    m_smoke = kb::World::spawn<PlayerSmoke>(this);
    m_cannon = spawnPrefab("data/effects/player_cannon.kbl");
    m_glow = spawnPrefab("data/effects/player_glow.kbl");
    m_stanceWave = spawnPrefab("data/effects/player_stance_wave.kbl");
    // The bars call these lambdas for the current value, so nothing has to push energy or flux to
    // them. They capture the ship and must not be called after it is gone.
    m_energyBar = kb::World::spawn<EnergyBar>(BarSource{this, [this] { return m_energy / m_maxEnergy; }});
    m_fluxBar = kb::World::spawn<FluxBar>(BarSource{this, [this] { return m_flux / m_maxFlux; }});

    m_cannonSound = kb::AssetManager::getSound("player_cannon");
    m_stanceChargeSound = kb::AssetManager::getSound("player_stance_charge");
    m_stanceHitSound = kb::AssetManager::getSound("player_stance_hit");
    if (m_parts.physics)
    {
        // Read before any charge can change them; reset() puts these values back.
        m_prefabSpeedLimit = m_parts.physics->getSpeedLimit();
        m_prefabDamping = m_parts.physics->getLinearDamping();
    }
    // Comes last because it works on the companions spawned above and restores the speed limit and
    // damping just read. Any earlier it would write the members' defaults into the body.
    reset();
}

void PlayerEntity::reset()
{
    m_spawnHalo.hide(m_glow.get());
    m_energy = m_maxEnergy = FullEnergy;
    m_flux = 0.f;
    m_state = PlayerState::Idle;
    m_maxFlux = FullFlux;
    setStance(Stance::Green);
    m_stanceProgress = 0.f;
    m_stanceChanging = false;
    m_stanceLatch = false;
    endMoves();
    if (m_parts.physics)
    {
        m_parts.physics->setVelocity(0.f, 0.f);
        m_parts.physics->setAngularVelocity(0.f);
        m_parts.physics->setPosition(0.f, 0.f);
        m_parts.physics->setRotation(0.f);
        m_parts.physics->setSpeedLimit(m_prefabSpeedLimit);
        m_parts.physics->setLinearDamping(m_prefabDamping);
    }
    setShipScale(0.f);
    setShipOpacity(0.f);
    if (HudBar* bar = m_energyBar.get())
        bar->setActive(false);
    if (HudBar* bar = m_fluxBar.get())
        bar->setActive(false);
    setSmokeIntensity(0.f);
    kb::Transform* cannon = nullptr;
    kb::Renderer* unused = nullptr;
    if (spriteOf(m_cannon, &cannon, &unused) && cannon)
    {
        // As the prefab has it: the next game must not start with the last one's aim.
        cannon->m_position = {0.f, 0.f};
        cannon->m_rotation = 0.f;
        cannon->m_scale = {0.f, 0.f};
    }
    stopCompanionParticles();
    // Goes together with the energy refilled above: with m_energy still at or below 0, the next
    // testDeath() would wreck the ship again.
    m_dead = false;
}

void PlayerEntity::endMoves()
{
    if (PlayerLash* lash = m_lash.get())
        lash->stop();
    if (PlayerFade* fade = m_fade.get())
        fade->reset();
    if (PlayerCharge* charge = m_charge.get())
        charge->cancel();
    // completeStanceChange() normally silences this sound, but a change cut short by a reset never
    // gets there.
    if (m_stanceChargeSound)
        m_stanceChargeSound->stopAll();
}

// Reaches only children of the ship, so a new companion that emits particles needs the ship as its
// parent to be cleaned up here.
void PlayerEntity::stopCompanionParticles()
{
    // The smoke's puffs and the charge's streak would otherwise greet the next game where this one ended,
    // and the rate they were emitting at would puff once more in its first step.
    for (kb::Entity* companion : kb::World::getChildren(this))
    {
        if (!companion->hasComponent<kb::ParticleComponent>())
            continue;
        kb::ParticleComponent* particles = companion->getComponent<kb::ParticleComponent>();
        particles->setEmissionRate(0.f);
        if (kb::ParticleSystem* system = particles->getSystem())
            system->clearParticles();
    }
}

// Sets the resources, clocks and bars but not the position, stance or moves; those are expected as
// reset() left them.
void PlayerEntity::beginSpawn()
{
    setActive(true);
    // The ship, its companions and its bars stood still since the last game: none may act on that time.
    skipInactiveTime();
    m_energy = m_maxEnergy = FullEnergy;
    m_dead = false;
    m_hits = PlayerHits();
    m_flux = 0.f;
    m_maxFlux = FullFlux;
    m_spawnClock.restart();
    m_state = PlayerState::Spawning;
    if (HudBar* bar = m_energyBar.get())
    {
        bar->setActive(true);
        bar->skipInactiveTime();
    }
    if (HudBar* bar = m_fluxBar.get())
    {
        bar->setActive(true);
        bar->skipInactiveTime();
    }
}

// Leaves energy, flux and the progress of a change alone, so both reset() and a completed change
// can use it. The damage factors are not copied: takeDamage() and getDamageMultiplier() look them
// up through m_stance at each call.
void PlayerEntity::setStance(Stance stance)
{
    m_stance = stance;
    const StanceTraits& traits = stanceTraits(stance);
    m_fireInterval = traits.fireInterval;
    if (m_parts.animation)
        m_parts.animation->play(traits.animation);
    kb::Transform* transform = nullptr;
    kb::Renderer* renderer = nullptr;
    if (spriteOf(m_glow, &transform, &renderer) && renderer)
        renderer->m_color = traits.glowColor;
    if (spriteOf(m_cannon, &transform, &renderer) && renderer)
        renderer->m_color = traits.cannonColor;
    if (PlayerSmoke* smoke = m_smoke.get())
        smoke->showStance(stance);
}

void PlayerEntity::update()
{
    if (!isComplete())
        return; // reported when it was built: an inert ship rather than a crash
    if (m_state == PlayerState::Playing)
    {
        keepInBounds();
        thrust();
        combat();
        passiveDrain();
    }
    followCamera();
    animateSprites();
    m_hitPulse.update(m_hits, m_deltaSeconds, kb::Settings::reduceFlashes());
    // While materialising the glow shows the halo.
    m_hitPulse.paint(*m_parts.renderer, m_state == PlayerState::Playing ? m_glow.get() : nullptr,
                     stanceTraits(m_stance).glowColor);
    if (m_state == PlayerState::Spawning)
        animateSpawn();
    // After combat and the drain, so that the warnings and the death test below see what this
    // update spent.
    updateRatios();
    postWarnings();
    testDeath();
    // The state stays Playing after death, so thrust() is still called above; zeroing the velocity
    // on each update cancels whatever was added.
    if (m_dead)
        m_parts.physics->setVelocity(0.f, 0.f); // the camera keeps following the still wreck
    // Last, so that the cues hear this update's final energy, flux and death.
    m_cues.update(*this);
}

// Must run once per update: a second call would make the previous ratios equal the current ones
// and hide a crossing from postWarnings().
void PlayerEntity::updateRatios()
{
    m_prevEnergyRatio = m_energyRatio;
    m_prevFluxRatio = m_fluxRatio;
    m_energyRatio = m_energy / m_maxEnergy;
    m_fluxRatio = m_flux / m_maxFlux;
}

void PlayerEntity::postWarnings()
{
    // Each fires on the crossing only: the ratio has to come back before it can fire again.
    if (m_energyRatio <= 0.12f && m_prevEnergyRatio > 0.12f)
        pushMessage("Energy nearly depleted!");
    // A jump from 0.7 to 1 within one update crosses both flux thresholds and posts both messages.
    if (m_fluxRatio >= 0.75f && m_prevFluxRatio < 0.75f)
        pushMessage("Flux levels rising");
    // addFlux() caps flux at its maximum, so a full ship sits at exactly 1; draining to 0.99 and
    // refilling posts this again.
    if (m_fluxRatio >= 1.f && m_prevFluxRatio < 1.f)
        pushMessage("Flux overload!");
}

void PlayerEntity::testDeath()
{
    // m_dead lets the blast below happen once per life. The test reads the ratio, not m_energy, so
    // a ship whose energy climbs back above 0 before updateRatios() runs survives.
    if (m_dead || m_energyRatio > 0.f)
        return;
    m_dead = true;
    const sf::Vector2f position = worldPosition();
    const auto aim = [&](const ActorEntityBase& enemy, DamageReport& report)
    {
        report.damage = DeathBlastDamage;
        report.angle = kb::math::angleTo(position, enemy.worldPosition());
        return true;
    };
    // Enemies are hit while m_dead is already set, so anything this sets off finds the ship
    // wrecked.
    damageEnemiesWithin(m_parts.physics, DeathBlastRadius, aim);
    materialiseBurst();
    if (PlayerFade* fade = m_fade.get())
        fade->reset(); // a fade frozen on the wreck would carry over into the next life
    m_deathClock.restart();
    setShipOpacity(0.f);
    kb::Camera::addShake(5.f);
    if (kb::SoundAsset* boom = kb::AssetManager::getSound("big_boom"))
        boom->play(90.f);
}

void PlayerEntity::spendEnergy(float amount)
{
    // With 50 left, spending 300 stops at -1, not -250. That is still below zero, so testDeath()
    // sees a ratio of -0.00005 and ends the life.
    m_energy = std::min(std::max(m_energy - amount, -1.f), m_maxEnergy);
}

void PlayerEntity::addEnergy(float amount)
{
    m_energy = std::min(std::max(m_energy + amount, -1.f), m_maxEnergy);
}

void PlayerEntity::addFlux(float amount)
{
    m_flux = std::min(std::max(m_flux + amount, 0.f), m_maxFlux);
}

void PlayerEntity::drainFlux(float amount)
{
    m_flux = std::min(std::max(m_flux - amount, 0.f), m_maxFlux);
}

void PlayerEntity::takeDamage(float amount, Harm harm)
{
    amount *= stanceTraits(m_stance).damageTakenFactor;
    // A branch, not a factor of 1 in Standard: Standard's hits stay the same to the last bit.
    if (m_globals->m_difficulty == Difficulty::Gentle)
        amount *= difficulty::GentleDamageTaken;
    // Leaves before m_hits is touched: a hit during a fade costs nothing and is not counted, even
    // when it comes without a contact.
    if (isFading())
        return;
    // Flux makes hits worse by the square of the load: half flux gives 0.8 and 1.64 times the
    // damage, full flux 1.6 and 3.56 times.
    const float load = 1.6f * m_flux / m_maxFlux;
    const float before = m_energy;
    spendEnergy((1.f + load * load) * amount);
    m_hits.count += 1;
    // Measured as a difference, so it stops at the energy floor: a hit of 500 on 100 energy
    // records 101.
    m_hits.lastEnergyLost = before - m_energy;
    m_hits.lastHarm = harm;
    // Only the hit that crosses zero is named; later ones find `before` at or below 0 and leave
    // the cause as it is.
    if (before > 0.f && m_energy <= 0.f)
        m_hits.fatal = harm;
}

float PlayerEntity::getDamageMultiplier() const
{
    // Half flux gives 1.25 times the damage and full flux doubles it, before the stance's factor.
    // The gain grows more slowly than the extra harm in takeDamage().
    const float ratio = m_flux / m_maxFlux;
    return (1.f + ratio * ratio) * stanceTraits(m_stance).damageDealtFactor;
}

bool PlayerEntity::isFading() const
{
    const PlayerFade* fade = m_fade.get();
    return fade && fade->m_running;
}

float PlayerEntity::fadeAmount() const
{
    const PlayerFade* fade = m_fade.get();
    return fade ? fade->m_amount : 0.f;
}

bool PlayerEntity::barsShown() const
{
    const HudBar* bar = m_energyBar.get();
    // Asking one bar is enough, because reset() and beginSpawn() switch both together.
    return bar && bar->isActive();
}

void PlayerEntity::onContactBegin(kb::PhysicsContact& contact)
{
    // Only bullets hurt by touch; enemies ram without harm.
    if (auto* bullet = dynamic_cast<BulletEntityBase*>(contact.other))
        takeDamage(bullet->getDamage(), bullet->harm());
}

bool PlayerEntity::shouldCollide(kb::PhysicsContact& contact)
{
    if (m_dead)
        return false;
    // While fading, only bullets and enemies pass through; other bodies still collide.
    // takeDamage() tests the fade as well, for harm that needs no collision.
    if (isFading() && (dynamic_cast<BulletEntityBase*>(contact.other) || asEnemy(contact.other)))
        return false;
    return true;
}

void PlayerEntity::burstAt(sf::Vector2f position, const sf::Color& color, float minScale, float maxScale,
                           int bursts)
{
    effects::burst(m_globals->m_impactParticles.get(), position, color, minScale, maxScale, bursts);
}

void PlayerEntity::materialiseBurst()
{
    burstAt(worldPosition(), sf::Color(120, 255, 120, 255), 4.f, 4.1f, 1);
}

void PlayerEntity::pushMessage(const std::string& text)
{
    // Without a message line the text is dropped, not kept for later.
    if (GameMessage* message = m_globals->m_gameMessage.get())
        message->push(text);
}

void PlayerEntity::setShipScale(float scale)
{
    if (m_parts.transform)
        m_parts.transform->m_scale = {scale, scale};
}

void PlayerEntity::setShipOpacity(float opacity)
{
    if (m_parts.renderer)
        m_parts.renderer->setOpacity(opacity);
}

void PlayerEntity::setSmokeIntensity(float intensity)
{
    if (PlayerSmoke* smoke = m_smoke.get())
        smoke->m_intensity = intensity;
}
