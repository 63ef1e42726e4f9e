#pragma once

#include <box2d/b2_world_callbacks.h>

namespace kb
{
/// Hands the beginning and end of every contact to both entities' callbacks.
class WorldContactListener : public b2ContactListener
{
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
};

/// Decides whether two entities' bodies collide: each side answers with its callback, or else with its
/// mask against the other's category. Both sides must accept.
class WorldContactFilter : public b2ContactFilter
{
public:
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
};
} // namespace kb
