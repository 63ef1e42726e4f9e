#pragma once

#include <kobal/Game/EntityRef.hpp>

#include <SFML/System/Time.hpp>

namespace kb
{
class Transform;
}
class PlayerEntity;

/// A flux pickup dropped by a dying enemy. It flies off straight for a moment, then turns toward the
/// player, ever faster and ever more sharply, and gives CollectRatio of the maximum flux when it reaches
/// the ship. It vanishes when the player dies.
class Fluxicle : public kb::Entity
{
public:
    /// Within this many pixels of the ship's centre the pickup is collected.
    static constexpr float CollectDistance = 60.f;
    static constexpr float CollectRatio = 0.0024f;

    /// Starts at `source`'s position; `source` is not kept.
    explicit Fluxicle(const kb::Entity& source);

    /// Draws the launch: direction, speed, size, turn and the delay before homing.
    void onLoad() override;
    void update() override;

    kb::EntityRef<PlayerEntity> m_player;
    /// Pixels per second.
    float m_speed = 0.f;
    /// Radians, counter-clockwise as seen on screen (0 right, pi/2 up).
    float m_angle = 0.f;
    /// Time before homing starts.
    sf::Time m_delay;

private:
    void collect(PlayerEntity& player);
    void home(sf::Vector2f from, sf::Vector2f to);

    /// Owned by this entity; null when the prefab gave none (reported).
    kb::Transform* m_transform = nullptr;
};
