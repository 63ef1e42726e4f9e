#pragma once

#include <kobal/Game/Entity.hpp>
#include <kobal/Game/EntityRef.hpp>
#include <kobal/Game/RequiredComponents.hpp>

#include <string>

/// Base of every bullet: a small body that flies along its angle at its speed. It loads the bullet's
/// prefab and looks up its components once; a bullet whose prefab lacks one is reported and stays inert.
/// The game scene clears all bullets when a game ends.
class BulletEntityBase : public kb::Entity
{
public:
    /// Places the bullet `distance` pixels from (x, y) along `angle` (radians) and sends it that way at
    /// `speed` metres per second.
    void launch(float angle, float distance, float speed, float x, float y);

    /// The damage of one hit, in hit points.
    float getDamage() const { return m_damage; }
    bool isComplete() const { return m_parts.complete; }
    const kb::ComponentSet& components() const { return m_parts; }

    /// Base damage of one hit, in hit points; each kind sets its own.
    float m_damage = 0.f;
    /// The actor that fired it; reads null once that actor is gone.
    kb::EntityRef<kb::Entity> m_owner;
    /// Current speed, in metres per second.
    float m_speed = 10.f;
    /// Current direction of travel, in radians.
    float m_angle = 0.f;

protected:
    explicit BulletEntityBase(const std::string& prefab);

    /// The bullet's components, owned by the bullet; each null when the prefab gave none.
    kb::ComponentSet m_parts;
};
