#pragma once

#include <kobal/Game/Component.hpp>

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <SFML/System/Vector2.hpp>

#include <vector>

class b2World;

namespace kb
{
/// The play field is measured in pixels, the physics world in metres.
constexpr float PIXELS_PER_METRE = 30.f;

/// Gives an entity one rigid body with one fixture; after every physics step the body drives the entity's
/// Transform. Velocities are in metres per second, positions in pixels.
///
/// A component whose prefab block could not build a body (reported) has none: then every operation does
/// nothing and queryArea() finds nothing. A body asked for while the physics world is stepping (an entity
/// spawned from a contact callback) is created right after the step; until then the operations act on
/// its definition.
class Physics : public Component
{
public:
    Physics();
    ~Physics() override;

    void attach() override;
    void update() override;
    void parsePrefab(const PrefabBlock& block) override;

    /// The body, or null (no body could be built, or it waits for the end of the physics step).
    b2Body* getBody() const { return m_body; }
    bool hasBody() const { return m_body || m_bodyPending; }

    void setPosition(float x, float y);
    void setRotation(float degrees);
    void setVelocity(float vx, float vy);
    void setAngularVelocity(float w);
    void addVelocity(float angle, float magnitude);
    void addVelocity(const b2Vec2& velocity);
    /// The linear velocity the body has now, or will start with, in metres per second.
    b2Vec2 getVelocity() const;
    /// Radians per second; 0 without a body.
    float getAngularVelocity() const;
    /// How fast the body slows down by itself (Box2D's linear damping, per second); 0 or more.
    void setLinearDamping(float damping);
    float getLinearDamping() const;
    /// Keeps (1 - factor) of the linear velocity.
    void dampen(float factor);
    /// The other entities whose body origin lies within `radius` pixels of this body's origin, each once.
    std::vector<Entity*> queryArea(float radius) const;
    /// The same into `found`, emptied first. Its storage is reused: asked every step, it allocates nothing
    /// once the list has reached its usual length.
    void queryArea(float radius, std::vector<Entity*>& found) const;

    /// Sets the speed limit as prefabs give it: the greatest speed becomes (value / scale)^2 metres per
    /// second; 0 or less removes the limit.
    void setSpeedLimit(float prefabValue);
    float getSpeedLimit() const { return m_speedLimit; }

    /// Creates a body that had to wait for the end of a physics step. Called by the World.
    void createPendingBody();
    /// Makes the body anew in `world` as it is now (place, motion, damping), awake, and uses that world from
    /// now on; the old body is left to its world, which goes right after. Called by the World.
    void moveBody(b2World& world);
    /// Destroys the body while its entity is still whole, so that ending contacts reach living entities.
    /// Called by the World before it deletes the entity.
    void destroyBody();

private:
    bool readShape(const PrefabBlock& block, b2BodyType type, bool bullet);
    bool buildBox(const PrefabBlock& block, sf::Vector2f scale);
    bool buildCircle(const PrefabBlock& block, sf::Vector2f scale);
    bool buildPolygon(const PrefabBlock& block, sf::Vector2f scale);
    sf::Vector2f effectiveScale() const;
    void defineBody(b2BodyType type, bool bullet);
    void createBody();
    void applyVelocity(const b2Vec2& velocity);

    float m_speedLimit = 0.f;
    float m_scale = 1.f;
    /// Owned by m_world; destroyed by this component.
    b2Body* m_body = nullptr;
    /// The World's physics world; not owned.
    b2World* m_world = nullptr;
    b2BodyDef m_bodyDef;
    b2PolygonShape m_polygonShape;
    b2CircleShape m_circleShape;
    b2FixtureDef m_fixtureDef;
    bool m_bodyPending = false;
};
} // namespace kb
