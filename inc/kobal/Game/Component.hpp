#pragma once

#include <kobal/System/Assert.hpp>

namespace kb
{
class Entity;
class PrefabBlock;

/// Shared engine behaviour attached to an entity: at most one component of each type per entity. The
/// entity owns its components and updates them in ascending update order.
class Component
{
public:
    Component() = default;
    virtual ~Component() = default;

    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    /// Called once, right after the component was attached: the component wires itself to its entity.
    virtual void attach() = 0;
    virtual void update() {}
    /// Reads the component's block of a prefab file.
    virtual void parsePrefab(const PrefabBlock& block) = 0;

    Entity* getEntity() const
    {
        KB_ASSERT(m_entity, "m_entity");
        return m_entity;
    }
    int getUpdateOrder() const { return m_updateOrder; }
    /// Components that lay out what the entity's own update decided (text) run after it, not before.
    bool updatesAfterEntity() const { return m_updatesAfterEntity; }

protected:
    int m_updateOrder = 0;
    bool m_updatesAfterEntity = false;

private:
    friend class Entity;
    /// Not owned; set once when attached.
    Entity* m_entity = nullptr;
};

/// A small integer per component class, assigned on first use (1, 2, 3 ...) and stable for the run.
class ComponentTypes
{
public:
    template <typename T>
    static int idOf()
    {
        static const int id = next();
        return id;
    }

private:
    static int next();
};
} // namespace kb
