/*
 * Drives the exhaust from the player's state: speed sets how many puffs are emitted, while the
 * fade amount and m_intensity set the size and opacity of the sprite. Colours change only through
 * showStance(), not in update(). Without a player, update() leaves everything as it was.
 */
#include "Player/PlayerSmoke.hpp"

#include "Player/PlayerEntity.hpp"

#include <kobal/Game/Components/ParticleComponent.hpp>
#include <kobal/Game/Components/Physics.hpp>
#include <kobal/Game/Components/Renderer.hpp>
#include <kobal/Game/Components/Transform.hpp>
#include <kobal/Game/PrefabLoader.hpp>
#include <kobal/Game/RequiredComponents.hpp>

namespace
{
const char* const Prefab = "data/effects/player_smoke.kbl";
}

PlayerSmoke::PlayerSmoke(PlayerEntity* player) : m_player(player)
{
    kb::PrefabLoader::load(Prefab, this);
    m_transform = kb::requireComponent<kb::Transform>(*this, Prefab, "transform");
    m_renderer = kb::requireComponent<kb::Renderer>(*this, Prefab, "renderer");
    m_particles = kb::requireComponent<kb::ParticleComponent>(*this, Prefab, "particle");
    // The ship starts every game in Green; the smoke shows it from its first puff.
    showStance(m_stance);
}

void PlayerSmoke::update()
{
    const PlayerEntity* player = m_player.get();
    if (!player)
        return;
    const kb::Physics* body = player->components().physics;
    const float speed = body ? body->getVelocity().Length() : 0.f;
    // A still ship makes no smoke; at 100 m/s, 40 puffs a second.
    if (m_particles)
        m_particles->setEmissionRate(speed / 2.5f);
    const float fade = player->fadeAmount();
    // The fade widens the sprite while thinning it: at full intensity, going from no fade to a
    // fade of 1 takes the scale from 1.7 to 2.2 and the opacity from 1 to about 0.29. An intensity
    // of 0 brings both to zero.
    if (m_transform)
        m_transform->m_scale = {(0.5f * fade + 1.7f) * m_intensity, (0.5f * fade + 1.7f) * m_intensity};
    if (m_renderer)
        m_renderer->setOpacity((1.f - fade / 1.4f) * m_intensity);
}

void PlayerSmoke::showStance(Stance stance)
{
    m_stance = stance;
    const StanceTraits& traits = stanceTraits(stance);
    if (m_renderer)
        m_renderer->m_color = traits.smokeColor;
    if (m_particles)
        m_particles->setParticleColor(traits.smokeParticleColor);
}
