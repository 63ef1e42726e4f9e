/*
 * Flings the ship toward the mouse and damages the enemies around it while the dash lasts. start()
 * fixes the direction and kicks the ship's body, then update() strikes on each step until the
 * clock passes DurationSeconds and finish() brakes the ship with a burst. m_running switches the
 * strikes on and off, while m_activity trails it smoothly and sets the streak's opacity and the
 * ship's size. Both the body and the scale changed here belong to the player, so this has to step
 * after the ship.
 */
#include "Player/PlayerCharge.hpp"

#include "Actors/AreaDamage.hpp"
#include "Controls/Controls.hpp"
#include "Effects/ParticleBurst.hpp"
#include "Player/PlayerEntity.hpp"
#include "Shared/GameGlobals.hpp"

#include <kobal/Game/Components/ParticleComponent.hpp>
#include <kobal/Game/Components/Physics.hpp>
#include <kobal/Game/Components/Renderer.hpp>
#include <kobal/Game/Components/Transform.hpp>
#include <kobal/Game/ParticleEntity.hpp>
#include <kobal/Game/PrefabLoader.hpp>
#include <kobal/Game/RequiredComponents.hpp>
#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/Assets/SoundAsset.hpp>
#include <kobal/System/Camera.hpp>
#include <kobal/System/Input.hpp>
#include <kobal/System/Math.hpp>

namespace
{
const char* const Prefab = "data/effects/player_charge.kbl";
}

PlayerCharge::PlayerCharge(PlayerEntity* player) : m_player(player)
{
    // Loaded first because the components looked up next come from the prefab. Any of them may be
    // null, so later uses test them.
    kb::PrefabLoader::load(Prefab, this);
    m_transform = kb::requireComponent<kb::Transform>(*this, Prefab, "transform");
    m_renderer = kb::requireComponent<kb::Renderer>(*this, Prefab, "renderer");
    m_particles = kb::requireComponent<kb::ParticleComponent>(*this, Prefab, "particle");
}

void PlayerCharge::onLoad()
{
    m_sound = kb::AssetManager::getSound("charge");
}

void PlayerCharge::start()
{
    PlayerEntity* player = m_player.get();
    // A second start would restart the clock and lengthen the dash.
    if (m_running || !player)
        return;
    if (m_sound)
        m_sound->play(100.f);
    m_running = true;
    m_clock.restart();

    const float angle = controls::aimAngle(player->worldPosition());
    m_direction = kb::math::direction(angle);
    if (m_transform)
        m_transform->m_rotation = kb::math::toDegrees(angle);

    // The ship all but stops, then leaps: no damping and no speed limit until the charge ends.
    if (kb::Physics* body = player->components().physics)
    {
        body->setLinearDamping(0.f);
        const b2Vec2 velocity = body->getVelocity();
        // About 1 % of the old velocity survives: 50 m/s becomes 0.5, so the dash leaves at
        // roughly DashSpeed toward the mouse whatever the earlier course.
        body->setVelocity(velocity.x * 0.00999999f, velocity.y * 0.00999999f);
        body->setSpeedLimit(-1.f);
        body->addVelocity(b2Vec2(m_direction.x * DashSpeed, m_direction.y * DashSpeed));
    }
    m_activity = 0.f;
    if (m_particles)
    {
        m_particles->setEmissionRate(120.f);
        m_particles->setParticleRotation(kb::math::toDegrees(angle));
    }
}

void PlayerCharge::cancel()
{
    m_running = false;
    m_activity = 0.f;
    if (m_particles)
        m_particles->setEmissionRate(0.f);
    if (m_renderer)
        m_renderer->setOpacity(0.f);
    if (m_transform)
        m_transform->m_rotation = 0.f; // unseen: the next charge turns it its own way
}

void PlayerCharge::update()
{
    PlayerEntity* player = m_player.get();
    if (!player)
        return;
    if (m_running)
    {
        // Strikes before looking at the clock, so the closing update hits too. The total depends
        // on the update rate: at 60 updates a second, 0.35 s gives about 21 strikes, or 6300
        // damage.
        strike(*player);
        if (m_clock.getElapsedTime().asSeconds() >= DurationSeconds)
            finish(*player);
    }

    // Eased per update, not per second: from 0 it goes 0.25, 0.44, 0.58 while charging, then loses
    // an eighth of itself each update.
    m_activity += ((m_running ? 1.f : 0.f) - m_activity) / (m_running ? 4.f : 8.f);
    if (m_renderer)
        m_renderer->setOpacity(0.15f * m_activity);
    // The ship shrinks by up to 30 % while it charges. After the ship's own update: this is what is drawn.
    if (kb::Transform* ship = player->components().transform)
    {
        // Multiplies the scale the ship has now, so the shrinking would compound if combat() did
        // not set that scale afresh on each update.
        const float scale = (1.f - 0.3f * m_activity) * ship->getWorldScale().x;
        ship->m_scale = {scale, scale};
    }
}

void PlayerCharge::strike(PlayerEntity& player)
{
    kb::Physics* body = player.components().physics;
    if (!body)
        return;
    // Repeated on each strike so that values set in between cannot brake the dash.
    body->setLinearDamping(0.f);
    body->setSpeedLimit(-1.f);
    // Every update of the charge: an enemy that stays close is hit again and again.
    const sf::Vector2f centre = m_transform ? m_transform->getWorldPosition() : player.worldPosition();
    const auto aim = [&](const ActorEntityBase& enemy, DamageReport& report)
    {
        report.source = &player;
        report.damage = HitDamage;
        report.angle = kb::math::angleTo(centre, enemy.worldPosition());
        return true;
    };
    const auto landed = [](bool killed)
    {
        if (killed)
            kb::Camera::addShake(1.f);
    };
    damageEnemiesWithin(body, HitRadius, aim, landed);
}

void PlayerCharge::finish(PlayerEntity& player)
{
    if (kb::Physics* body = player.components().physics)
    {
        const b2Vec2 velocity = body->getVelocity();
        // Without this brake the ship would fly on at dash speed: 120 m/s drops to 6.
        body->setVelocity(velocity.x * 0.05f, velocity.y * 0.05f);
    }
    const sf::Vector2f centre = m_transform ? m_transform->getWorldPosition() : player.worldPosition();
    effects::burst(GameGlobals::get()->m_impactParticles.get(), centre, sf::Color(120, 195, 40, 255), 1.5f,
                   2.f);
    kb::Camera::addShake(3.f);
    // m_activity is left alone, so update() fades the streak out gradually, where cancel() hides
    // it at once.
    m_running = false;
    if (m_particles)
        m_particles->setEmissionRate(0.f);
}
