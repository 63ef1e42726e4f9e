#pragma once

#include <kobal/Game/EntityRef.hpp>

namespace kb
{
class Renderer;
}
class PlayerEntity;

/// The player's flux at the bottom of the screen, easing toward the true value. Shown and hidden by
/// the player.
class FluxBar : public kb::Entity
{
public:
    /// `player` must be spawned already.
    explicit FluxBar(PlayerEntity* player);

    void update() override;

    kb::EntityRef<PlayerEntity> m_player;
    /// The displayed fill, 0 ... 1.
    float m_shown = 0.f;

private:
    /// Owned by this entity; null when the prefab gave none (reported).
    kb::Renderer* m_renderer = nullptr;
};
