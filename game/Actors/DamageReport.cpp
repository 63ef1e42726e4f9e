/*
 * Turns a bullet into the record of its hit, reading damage and direction while the bullet still
 * exists.
 */
#include "Actors/DamageReport.hpp"

#include "Bullets/BulletEntityBase.hpp"

#include <kobal/Game/Components/Physics.hpp>
#include <kobal/System/Assert.hpp>

#include <box2d/b2_body.h>

#include <cmath>

DamageReport::DamageReport(BulletEntityBase* bullet) : bullet(bullet)
{
    KB_ASSERT(bullet, "bullet");
    if (!bullet)
        return;
    damage = bullet->getDamage();
    const kb::Physics* physics = bullet->components().physics;
    if (physics && physics->getBody())
    {
        const b2Vec2 velocity = physics->getBody()->GetLinearVelocity();
        // Velocity (0, 5) gives pi/2; a bullet without a body keeps the angle 0.
        angle = std::atan2(velocity.y, velocity.x);
    }
}
