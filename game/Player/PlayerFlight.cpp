// The ship's movement and look: the arena's edge, thrust, the passive drain, the camera, the sprites and
// the materialising.
#include "Controls/Controls.hpp"
#include "Player/PlayerCharge.hpp"
#include "Player/PlayerEntity.hpp"
#include "Shared/GameGlobals.hpp"

#include "Player/PlayerSmoke.hpp"

#include <kobal/Game/Components/Physics.hpp>
#include <kobal/Game/Components/Renderer.hpp>
#include <kobal/Game/Components/Transform.hpp>
#include <kobal/Game/ParticleEntity.hpp>
#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/Assets/SoundAsset.hpp>
#include <kobal/System/Camera.hpp>
#include <kobal/System/Math.hpp>

#include <algorithm>
#include <cmath>

namespace
{
/// Seconds the ship takes to materialise; the first half second it stays invisible.
constexpr float SpawnSeconds = 1.5f;

void setSprite(const kb::EntityRef<kb::Entity>& sprite, float scale, float opacity)
{
    kb::Entity* entity = sprite.get();
    if (!entity)
        return;
    if (entity->hasComponent<kb::Transform>())
        entity->getComponent<kb::Transform>()->m_scale = {scale, scale};
    if (entity->hasComponent<kb::Renderer>())
        entity->getComponent<kb::Renderer>()->setOpacity(opacity);
}
} // namespace

void PlayerEntity::keepInBounds()
{
    const sf::Vector2f position = worldPosition();
    const float distance = kb::math::length(position);
    if (distance < ArenaRadius)
        return;
    // Pushes back harder the further the ship goes past the edge.
    const float angle = std::atan2(position.y, position.x) - 3.1415927f;
    const float excess = (distance - ArenaRadius) / 50.f;
    m_parts.physics->addVelocity(angle, 2.f * excess * excess + 2.f);
}

void PlayerEntity::thrust()
{
    // The charge flies the ship on its own impulse: no thrust, damping or speed limit meanwhile.
    const PlayerCharge* charge = m_charge.get();
    if (m_dead || (charge && charge->m_running))
        return;
    const StanceTraits& traits = stanceTraits(m_stance);
    // Written on every update, so that it comes back after a charge lifted it.
    m_parts.physics->setSpeedLimit(traits.speedLimit);

    const sf::Vector2f thrust = controls::thrust();
    const float force = traits.thrust;
    if (thrust.x != 0.f || thrust.y != 0.f)
        m_parts.physics->addVelocity(b2Vec2(force * thrust.x, force * thrust.y));
    // Coasting without damping while any thrust is asked for, even keys that cancel out.
    m_parts.physics->setLinearDamping(controls::thrustAsked() ? 0.f : traits.idleDamping);
}

void PlayerEntity::passiveDrain()
{
    if (m_dead)
        return;
    // Above 94 % flux the drain grows steeply: nearly ten times the base at full flux.
    const float overload = std::max(m_flux / m_maxFlux - 0.94f, 0.f);
    const float factor = stanceTraits(m_stance).drainFactor;
    float drain =
        (2470.f * overload * overload + 1.f) * factor * m_maxEnergy * 0.35f * 0.01f * m_deltaSeconds;
    // A branch, not a factor of 1 in Standard: Standard's drain stays the same to the last bit.
    if (m_globals->m_difficulty == Difficulty::Gentle)
        drain *= difficulty::GentleDrain;
    spendEnergy(drain);
    addFlux(m_maxFlux * 0.65f * 0.01f * m_deltaSeconds);
}

void PlayerEntity::followCamera()
{
    const sf::Vector2f offset = -worldPosition() - kb::Camera::position;
    if (kb::math::length(offset) > 0.f)
    {
        kb::Camera::position += offset / 10.f;
        kb::Camera::worldView.setCenter(-kb::Camera::position);
    }

    const b2Vec2 velocity = m_parts.physics->getVelocity();
    const float speed = std::min(velocity.Length() / 130.f, 1.f);
    float target = 1.5f * speed + 1.8f + 0.75f * m_stanceProgress;
    if (m_globals->m_bossActive)
        target += 1.f;
    // Zooms out faster than it zooms back in.
    const float difference = target - kb::Camera::zoom;
    kb::Camera::setZoom(kb::Camera::zoom + difference / (difference < 0.f ? 130.f : 70.f));
}

void PlayerEntity::animateSprites()
{
    if (m_state == PlayerState::Playing)
    {
        const float pulse = std::cos(m_lifeSeconds);
        setSprite(m_glow, 2.5f * pulse + 3.f, 0.5f - 0.4f * pulse);
    }

    const float progress = m_stanceProgress;
    if (kb::Entity* wave = m_stanceWave.get())
    {
        // A ring closing in while a change charges, then bursting outward and fading after it.
        if (m_stanceChanging)
            setSprite(m_stanceWave, (0.6f - 0.6f * progress) * 1.2f, 0.8f * progress);
        else
            setSprite(m_stanceWave, (1.4f - progress) * 1.2f, progress / 1.4f);
        if (wave->hasComponent<kb::Transform>())
            wave->getComponent<kb::Transform>()->m_rotation = m_lifeSeconds * 60.f;
    }
}

void PlayerEntity::animateSpawn()
{
    const float t = m_spawnClock.getElapsedTime().asSeconds();
    if (t >= SpawnSeconds)
    {
        m_spawnHalo.hide(m_glow.get());
        m_state = PlayerState::Playing;
        setShipScale(1.f);
        setShipOpacity(1.f);
        setSmokeIntensity(1.f);
        materialiseBurst();
        kb::Camera::addShake(5.f);
        if (kb::SoundAsset* boom = kb::AssetManager::getSound("big_boom"))
            boom->play(90.f);
        return;
    }
    // Invisible at a tenth of its size for half a second, then growing quadratically to full size.
    const float p = std::max(t - 0.5f, 0.f);
    const float q = p * p;
    const float scale = 0.9f * q + 0.1f;
    setShipScale(scale);
    setShipOpacity(q);
    setSmokeIntensity(q);
    setSprite(m_glow, scale, q);
    m_spawnHalo.show(m_glow.get(), t);
}
