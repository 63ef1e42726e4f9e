#pragma once

class b2Contact;
class b2Fixture;

namespace kb
{
class Entity;

/// What an entity's contact callback is told about one contact. It lives on the stack of the dispatch:
/// a callback may read and change it but must not keep it.
struct PhysicsContact
{
    /// The entity whose callback runs.
    Entity* self = nullptr;
    Entity* other = nullptr;
    /// The Box2D contact (begin and end contact); null when asking whether to collide.
    b2Contact* contact = nullptr;
    /// The fixtures (only when asking whether to collide).
    b2Fixture* selfFixture = nullptr;
    b2Fixture* otherFixture = nullptr;
};
} // namespace kb
