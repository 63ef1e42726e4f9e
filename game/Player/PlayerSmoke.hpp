#pragma once

#include "Player/Stance.hpp"

#include <kobal/Game/EntityRef.hpp>

namespace kb
{
class ParticleComponent;
class Renderer;
class Transform;
} // namespace kb
class PlayerEntity;

/// The engine's exhaust: a trail of puffs as dense as the ship is fast, in the stance's colours, shrinking
/// and fading with the ship while it materialises and while it fades.
class PlayerSmoke : public kb::Entity
{
public:
    /// `player` must be spawned already.
    explicit PlayerSmoke(PlayerEntity* player);

    void update() override;
    /// Takes on the colours of `stance`. Called by the ship when its stance changes, so the colours change
    /// in that very update: the smoke lies below the ship and steps before it.
    void showStance(Stance stance);

    /// Overall strength 0 ... 1, written by the player: 0 when reset, growing while it materialises, 1 in
    /// play.
    float m_intensity = 0.f;
    kb::EntityRef<PlayerEntity> m_player;
    /// The stance whose colours the smoke shows.
    Stance m_stance = Stance::Green;

private:
    /// Owned by this entity; null when the prefab gave none (reported).
    kb::Transform* m_transform = nullptr;
    kb::Renderer* m_renderer = nullptr;
    kb::ParticleComponent* m_particles = nullptr;
};
