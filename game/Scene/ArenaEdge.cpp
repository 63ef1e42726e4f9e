#include "Scene/ArenaEdge.hpp"

#include "Player/PlayerEntity.hpp"
#include "Shared/GameGlobals.hpp"

#include <kobal/Game/Components/Renderer.hpp>
#include <kobal/Game/Components/Transform.hpp>
#include <kobal/Game/PrefabLoader.hpp>
#include <kobal/Game/RequiredComponents.hpp>
#include <kobal/System/Math.hpp>

#include <algorithm>
#include <cmath>

namespace
{
const char* const Prefab = "data/effects/arena_edge.kbl";
/// The picture's centre lies this many pixels inside the ring line it shows (64 texture pixels at scale 4).
constexpr float CentreInsideLine = 256.f;
/// Closer to the centre than this, the ship has no meaningful nearest stretch of the edge.
constexpr float MinimumDistance = 1.f;
} // namespace

ArenaEdge::ArenaEdge()
{
    kb::PrefabLoader::load(Prefab, this);
    m_transform = kb::requireComponent<kb::Transform>(*this, Prefab, "transform");
    m_renderer = kb::requireComponent<kb::Renderer>(*this, Prefab, "renderer");
}

void ArenaEdge::update()
{
    if (!m_transform || !m_renderer)
        return;
    const PlayerEntity* player = GameGlobals::get()->m_player.get();
    const sf::Vector2f position = player ? player->worldPosition() : sf::Vector2f();
    const float distance = kb::math::length(position);
    const float toEdge = PlayerEntity::ArenaRadius - distance;
    if (!player || player->m_state == PlayerState::Idle || distance < MinimumDistance ||
        toEdge >= ShowDistance)
    {
        // Unseen, it waits where the level put it: where it last showed is no state a game carries on.
        m_renderer->setOpacity(0.f);
        m_transform->m_position = {0.f, 0.f};
        m_transform->m_rotation = 0.f;
        return;
    }
    // Fades in with nearness, fully lit from the edge outward.
    const float nearness = std::clamp(1.f - toEdge / ShowDistance, 0.f, 1.f);
    m_renderer->setOpacity(nearness * nearness);

    const sf::Vector2f outward = position / distance;
    m_transform->m_position = outward * (PlayerEntity::ArenaRadius - CentreInsideLine);
    // The picture's up is the arena's outside.
    m_transform->m_rotation = kb::math::toDegrees(std::atan2(outward.x, -outward.y));
}
