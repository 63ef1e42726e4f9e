#pragma once

#include <kobal/Game/EntityRef.hpp>

#include <array>
#include <cstdint>

namespace kb
{
class Animation;
class Transform;
} // namespace kb
class PlayerEntity;

/// The lash (E): a blade swept around the ship along a fixed curve of KeyCount keyframes, one per frame of
/// the sprite sequence "cleave", hitting the enemies whose direction the blade passes over. The blade
/// whips round a little more than one and a half turns, fastest in the middle, and swells to full size
/// between keyframes 6 and 11. One per player, idle between lashes.
class PlayerLash : public kb::Entity
{
public:
    static constexpr int KeyCount = 23;
    /// Damage test: at most once per this many degrees swept, for enemies this close to the blade's angle.
    static constexpr float SweepPerTest = 6.f;
    static constexpr float HitHalfAngle = 12.f;
    /// The blade reaches this many pixels times its intensity.
    static constexpr float Reach = 500.f;
    static constexpr float HitDamage = 300.f;
    /// The swing's sound, in percent of the sound volume.
    static constexpr float SwingVolume = 70.f;

    /// `player` must be spawned already.
    explicit PlayerLash(PlayerEntity* player);

    void update() override;
    /// Starts a lash; does nothing while one runs. Each lash starts from the intensity the last one ended at.
    void start();
    /// Ends a lash at once and takes the blade away: the next lash starts as a new game's first.
    void stop();

    kb::EntityRef<PlayerEntity> m_player;
    /// The blade's angle at each keyframe, degrees.
    std::array<float, KeyCount> m_angleKeys;
    /// The blade's size at each keyframe.
    std::array<float, KeyCount> m_intensityKeys;
    /// Current keyframe: the animation's frame number - 1.
    std::int32_t m_key = 0;
    /// Degrees; the angle glides from keyframe to keyframe at m_angleRate degrees per second.
    float m_angle = 0.f;
    float m_nextAngle = 0.f;
    float m_angleRate = 0.f;
    /// Degrees swept since the last damage test.
    float m_sweepSinceHit = 0.f;
    float m_intensity = 0.f;
    float m_nextIntensity = 0.f;
    /// Change of intensity per second.
    float m_intensityRate = 0.f;
    /// Fraction of the sequence elapsed.
    float m_progress = 0.f;
    /// A lash is in progress.
    bool m_running = false;

private:
    /// Frames per second of the playing sequence; 0 when it has no frame time.
    float framesPerSecond() const;
    void glideIntensity();
    void leaveTrail(float fromAngle, sf::Vector2f centre) const;
    void followKeyframe();
    void strike(PlayerEntity& player, sf::Vector2f centre);

    /// Owned by this entity; null when the prefab gave none (reported).
    kb::Transform* m_transform = nullptr;
    kb::Animation* m_animation = nullptr;
};
