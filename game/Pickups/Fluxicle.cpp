/*
 * Launches a flux pickup in a random direction, then steers it to the player until it is close
 * enough to pay out. The constructor places it, onLoad() draws its launch values, and update()
 * tests the distance first, turns through home() once the delay is over, and then takes the step.
 * Angle and speed carry over between updates, so each turn builds on the last.
 */
#include "Pickups/Fluxicle.hpp"

#include "Player/PlayerEntity.hpp"
#include "Shared/GameGlobals.hpp"

#include <kobal/Game/Components/Transform.hpp>
#include <kobal/Game/PrefabLoader.hpp>
#include <kobal/Game/RequiredComponents.hpp>
#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/Assets/SoundAsset.hpp>
#include <kobal/System/Math.hpp>
#include <kobal/System/Random.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
const char* const Prefab = "data/fluxicle.kbl";
}

Fluxicle::Fluxicle(const kb::Entity& source) : m_player(GameGlobals::get()->m_player)
{
    kb::PrefabLoader::load(Prefab, this);
    m_transform = kb::requireComponent<kb::Transform>(*this, Prefab, "transform");
    if (m_transform && source.hasComponent<kb::Transform>())
        m_transform->m_position = source.getComponent<kb::Transform>()->getWorldPosition();
}

void Fluxicle::onLoad()
{
    m_angle = kb::random(-kb::math::Pi, kb::math::Pi);
    m_speed = kb::random(500.f, 1000.f);
    const float scale = kb::random(0.4f, 0.85f);
    const float rotation = kb::random(-180.f, 180.f);
    m_delay = sf::milliseconds(kb::random(180, 300));
    if (m_transform)
    {
        m_transform->m_scale = {scale, scale};
        m_transform->m_rotation = rotation;
    }
}

void Fluxicle::update()
{
    PlayerEntity* player = m_player.get();
    if (!player || !m_transform)
    {
        destroy();
        return;
    }
    if (player->m_dead)
        destroy(); // and flies on for the rest of this update

    // Spins faster and faster.
    m_transform->m_rotation = m_transform->getWorldRotation() + 15.f * m_lifeSeconds;
    const sf::Vector2f target = player->worldPosition();
    const sf::Vector2f here = m_transform->getWorldPosition();
    // Tested before the step is taken, so a pickup whose step brings it within range is collected
    // in the next update.
    if (kb::math::length(target - here) <= CollectDistance)
    {
        collect(*player);
        return;
    }
    if (m_lifeTime >= m_delay)
        home(here, target);
    // The sine is negated because the screen's y grows downwards: an angle of pi/2 gives (0, -1),
    // straight up.
    m_transform->m_position =
        here + m_speed * m_deltaSeconds * sf::Vector2f(std::cos(m_angle), -std::sin(m_angle));
}

void Fluxicle::collect(PlayerEntity& player)
{
    // A share of the maximum, not of what is left: a maximum of 1000 gives 2.4.
    player.addFlux(player.m_maxFlux * CollectRatio);
    // A chime one time in three.
    if (kb::random(0, 5) >= 4)
    {
        const std::string id = "flux_collect_" + std::to_string(kb::random(1, 3));
        if (kb::SoundAsset* chime = kb::AssetManager::getSound(id))
            chime->play(24.f);
    }
    destroy();
}

void Fluxicle::home(sf::Vector2f from, sf::Vector2f to)
{
    // The pickup's angle turns counter-clockwise on screen, the screen's y grows downwards: the wanted
    // direction is the negated screen angle. Gentle at first, immediate after about 2.3 s.
    const float toTarget = kb::math::angleTo(from, to);
    // Sine and cosine through atan2 wrap the difference into -pi ... pi, so the pickup takes the
    // shorter way round even after m_angle has grown past a full turn.
    const float error = std::atan2(std::sin(-toTarget - m_angle), std::cos(m_angle + toTarget));
    // The share of the error turned per update is 1/k: a fifteenth at birth, a ninth at 1 s, all
    // of it from 2.33 s. The floor of 1 keeps it from turning past the target.
    const float k = std::clamp(15.f - 6.f * m_lifeSeconds, 1.f, 15.f);
    m_angle += error / k;
    m_speed += 1600.f * m_deltaSeconds;
}
