#pragma once

#include <kobal/Game/EntityRef.hpp>
#include <kobal/System/PausableClock.hpp>

#include <SFML/System/Vector2.hpp>

namespace kb
{
class ParticleComponent;
class Renderer;
class SoundAsset;
class Transform;
} // namespace kb
class PlayerEntity;

/// The charge attack (Green stance, right mouse button): hurls the ship toward the mouse for
/// DurationSeconds, without damping or speed limit, hitting every enemy near it on every update.
/// One per player, idle between charges.
class PlayerCharge : public kb::Entity
{
public:
    static constexpr float DurationSeconds = 0.35f;
    /// The dash's impulse, in metres per second.
    static constexpr float DashSpeed = 120.f;
    /// Enemies within this many pixels of the ship take HitDamage on every update of a charge.
    static constexpr float HitRadius = 190.f;
    static constexpr float HitDamage = 300.f;

    /// `player` must be spawned already.
    explicit PlayerCharge(PlayerEntity* player);

    void onLoad() override;
    void update() override;
    /// Starts a charge toward the mouse; does nothing while one runs.
    void start();
    /// Ends a charge at once, without its closing burst, and hides the streak: for a new game.
    void cancel();

    /// Not owned: the asset manager owns sounds; null when missing (reported by its loader).
    kb::SoundAsset* m_sound = nullptr;
    kb::EntityRef<PlayerEntity> m_player;
    /// A charge is in progress.
    bool m_running = false;
    /// Restarted when a charge starts.
    kb::PausableClock m_clock;
    /// Unit vector toward the mouse at the start.
    sf::Vector2f m_direction;
    /// Smoothed activity, 0 ... 1: the streak's opacity and the ship's shrinking.
    float m_activity = 0.f;

private:
    void strike(PlayerEntity& player);
    void finish(PlayerEntity& player);

    /// Owned by this entity; null when the prefab gave none (reported).
    kb::Transform* m_transform = nullptr;
    kb::Renderer* m_renderer = nullptr;
    kb::ParticleComponent* m_particles = nullptr;
};
