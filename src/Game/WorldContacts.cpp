/*
 * Passes Box2D's contact events and collision questions to the entities whose pointers are stored
 * in the bodies' user data. Each entity gets a record in which it is self and the opposite one is
 * other.
 */
#include <kobal/Game/WorldContacts.hpp>

#include <kobal/Game/Entity.hpp>
#include <kobal/Game/PhysicsContact.hpp>

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

namespace kb
{
namespace
{
Entity* entityOf(b2Fixture* fixture)
{
    return reinterpret_cast<Entity*>(fixture->GetBody()->GetUserData().pointer);
}

void dispatch(b2Contact* contact, Entity::ContactCallback Entity::*callback)
{
    Entity* a = entityOf(contact->GetFixtureA());
    Entity* b = entityOf(contact->GetFixtureB());
    PhysicsContact record{a, b, contact, nullptr, nullptr};
    if (a && a->*callback)
        (a->*callback)(record);
    // The same record is turned round for the second entity, so changes the first callback made to
    // its other fields remain.
    record.self = b;
    record.other = a;
    if (b && b->*callback)
        (b->*callback)(record);
}

// One side's answer: its callback, or its mask against the other's category.
bool accepts(Entity& self, PhysicsContact& record)
{
    if (self.m_onShouldCollide)
        return self.m_onShouldCollide(record);
    // Category 2 against mask 6 gives 2 and is accepted; against mask 4 it gives 0 and is refused.
    return (record.other->m_collisionCategory & self.m_collisionMask) != 0;
}
} // namespace

void WorldContactListener::BeginContact(b2Contact* contact)
{
    dispatch(contact, &Entity::m_onContactBegin);
}

void WorldContactListener::EndContact(b2Contact* contact)
{
    dispatch(contact, &Entity::m_onContactEnd);
}

bool WorldContactFilter::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB)
{
    Entity* a = entityOf(fixtureA);
    Entity* b = entityOf(fixtureB);
    // Past this check both entities exist, which accepts() relies on when it reads other.
    if (!a || !b)
        return true;
    PhysicsContact record{a, b, nullptr, fixtureA, fixtureB};
    if (!accepts(*a, record))
        return false;
    record = PhysicsContact{b, a, nullptr, fixtureB, fixtureA};
    return accepts(*b, record);
}
} // namespace kb
