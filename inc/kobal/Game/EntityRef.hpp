#pragma once

#include <kobal/Game/Entity.hpp>
#include <kobal/Game/World.hpp>

#include <cstdint>

namespace kb
{
/// A reference to one particular entity that may die before its holder: get() gives the entity while it
/// lives and null from the moment the World deletes it — even when a newer entity has since been given
/// the same address, because the reference also remembers the entity's serial.
///
/// An entity receives its serial when the World takes it (World::spawn), so a reference made from an
/// entity that was never spawned reads null. A reference is a plain value: copy it freely.
template <typename T>
class EntityRef
{
public:
    EntityRef() = default;
    /// `entity` may be null: the reference then reads null.
    EntityRef(T* entity) : m_entity(entity), m_base(entity), m_serial(entity ? entity->serial() : 0) {}

    /// The entity, or null once it is gone. Never touches the entity's memory before knowing it lives,
    /// and needs no complete type of T: a header may read a reference to a class it only declares.
    T* get() const { return World::exists(m_base, m_serial) ? m_entity : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    /// For a reference known to be alive: reading a dead one is a programming error.
    T* operator->() const
    {
        T* entity = get();
        KB_ASSERT(entity, "entity != NULL && \"EntityRef used after its entity was deleted\"");
        return entity;
    }
    void reset() { *this = EntityRef(); }

    /// Whether both refer to the same entity (alive or not).
    bool operator==(const EntityRef& other) const
    {
        return m_entity == other.m_entity && m_serial == other.m_serial;
    }
    bool operator!=(const EntityRef& other) const { return !(*this == other); }

private:
    T* m_entity = nullptr;
    /// The same entity as its base class, taken while T was complete.
    const Entity* m_base = nullptr;
    std::uint64_t m_serial = 0;
};
} // namespace kb
