#pragma once

#include "Shared/Harm.hpp"

#include <kobal/Game/Entity.hpp>
#include <kobal/Game/EntityRef.hpp>
#include <kobal/Game/RequiredComponents.hpp>

#include <string>

namespace kb
{
struct PhysicsContact;
}

/// Base of every bullet: a small body that flies along its angle at its speed, recomputing its velocity
/// every update, and ends on its first accepted contact. It never touches its shooter or another bullet.
/// A kind says how it speeds up, turns and expires (steer) and what it does on impact (onHit); the damage
/// is applied by the entity hit, which reads getDamage(). A bullet knows its shooter only as an entity:
/// the actors fire bullets and take their hits, so they sit above them. The game scene clears all bullets
/// when a game ends.
class BulletEntityBase : public kb::Entity
{
public:
    /// Bullets belong to this collision category and meet only categories 1 and 2 (the ships).
    static constexpr std::uint32_t Category = 8;
    static constexpr std::uint32_t Mask = 3;

    /// Places the bullet `distance` pixels from (x, y) along `angle` (radians) and sends it that way at
    /// `speed` metres per second.
    void launch(float angle, float distance, float speed, float x, float y);

    /// Steers, then sets the velocity from the angle and speed: any other change of velocity (a collision
    /// response) is undone here.
    void update() override;

    /// The damage of one hit, in hit points: the base damage, unless the kind scales it by its shooter's
    /// (the player's bolt takes the player's stance and flux).
    virtual float getDamage() const { return m_damage; }
    /// What the ship was hit by, as its pilot is told; the player's own bolts never reach it.
    virtual Harm harm() const { return Harm::GunshipShot; }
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

    /// The kind's change of speed, angle, look and lifetime; runs first in every update.
    virtual void steer() = 0;
    /// The kind's reaction to touching `other`; true destroys the bullet.
    virtual bool onHit(kb::Entity* other) = 0;

    /// The bullet's components, owned by the bullet; each null when the prefab gave none.
    kb::ComponentSet m_parts;

private:
    void onContactBegin(kb::PhysicsContact& contact);
    bool shouldCollide(const kb::PhysicsContact& contact) const;
};
