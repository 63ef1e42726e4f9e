#pragma once

#include <kobal/Game/Entity.hpp>

#include <SFML/System/Time.hpp>

namespace kb
{
class Animation;
class Renderer;
class Transform;
} // namespace kb

/// A ship blowing up where it was: a randomly sized and turned fireball that plays one of two sequences
/// (the slower one time in three), with one of two explosion sounds, grows as it fades from frame
/// GrowthFrame on, and is gone when its sequence ends.
class ExplosionEffect : public kb::Entity
{
public:
    static constexpr int GrowthFrame = 50;
    /// The least time between two explosions heard: those that come closer are seen only.
    static inline const sf::Time SoundGap = sf::milliseconds(50);

    /// Placed at `source`'s position; `source` is not kept.
    explicit ExplosionEffect(const kb::Entity& source);

    /// Replaces the size drawn at construction with one uniform in [min, max].
    void setRandomScale(float min, float max);
    /// Swells in like a SoftFlash and stays as dim as its peak, instead of opening at full brightness:
    /// for the largest explosions while the player asks for reduced flashes.
    void riseSoftly();
    void update() override;

private:
    /// Owned by this entity; null when the prefab gave none (reported).
    kb::Transform* m_transform = nullptr;
    kb::Animation* m_animation = nullptr;
    /// Set by riseSoftly(); null when the prefab gave no picture.
    kb::Renderer* m_softlyRisen = nullptr;
};
