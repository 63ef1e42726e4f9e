#pragma once

#include <kobal/Game/Component.hpp>
#include <kobal/System/PausableClock.hpp>

#include <SFML/Graphics/Drawable.hpp>
#include <SFML/System/Time.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sf
{
class RenderTarget;
}

namespace kb
{
struct PhysicsContact;

/// The base of every game object: a container of components with its own per-step behaviour. The World
/// owns every entity; other objects that keep one across steps hold an EntityRef to it.
class Entity : public sf::Drawable
{
public:
    using ContactCallback = std::function<void(PhysicsContact&)>;
    using FilterCallback = std::function<bool(PhysicsContact&)>;
    using DrawCallback = std::function<void(sf::RenderTarget&)>;

    Entity();
    ~Entity() override;

    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    /// Called once by World::spawn, after the entity was queued.
    virtual void onLoad() {}
    /// The entity's own logic, after its components were updated.
    virtual void update() {}
    /// Runs right after update() in the same step.
    virtual void postUpdate() {}

    /// One step: timers, components in update order, update(), postUpdate(), then late components.
    void step();

    /// Takes ownership of `component`, which must not be attached anywhere yet.
    template <typename T>
    T* attachComponent(T* component);
    template <typename T>
    bool hasComponent() const
    {
        return m_components.count(ComponentTypes::idOf<T>()) > 0;
    }
    bool hasComponents() const { return !m_components.empty(); }
    /// The component of type T; asking for one the entity lacks is a programming error.
    template <typename T>
    T* getComponent() const;

    /// Marks the entity and its children destroyed; the World deletes them at its next update.
    void destroy();
    bool isDestroyed() const { return m_destroyed; }
    bool isActive() const { return m_active; }
    /// Activates or deactivates the entity and its children.
    void setActive(bool value);
    /// The next step of the entity and of its children counts its time from now. An inactive entity's
    /// clocks keep running, so the first step after setActive(true) would otherwise span the whole
    /// inactive period; for entities brought back into a new situation (a new game), where acting on
    /// that time would be wrong.
    void skipInactiveTime();
    std::string getTag() const { return m_tag; }
    /// Given by the World when it takes the entity, unique for the whole run; 0 before that.
    std::uint64_t serial() const { return m_serial; }
    Entity* getParent() const { return m_parent; }

    ContactCallback m_onContactBegin;
    ContactCallback m_onContactEnd;
    FilterCallback m_onShouldCollide;
    /// One per drawing component, in attach order.
    std::vector<DrawCallback> m_drawCallbacks;
    std::uint32_t m_collisionCategory = 1;
    std::uint32_t m_collisionMask = 0xFFFFFFFF;
    float m_lifeSeconds = 0.f;
    float m_deltaSeconds = 0.f;
    sf::Time m_lifeTime;
    sf::Time m_deltaTime;
    /// Set when another entity names this one as its parent; never cleared.
    bool m_hasChildren = false;
    /// Not owned. Written once, by the prefab loader from the file's "parent" tag, and never changed; a
    /// parent that is destroyed marks its children destroyed with it (destroy()), so that the World's walk
    /// deletes them in the same update, and no child outlives the parent it names.
    Entity* m_parent = nullptr;
    std::string m_tag;
    /// Layer base (0 background, 1000 foreground, 2000 interface) plus the order inside the layer.
    int m_depth = 1000;
    bool m_destroyed = false;
    bool m_active = true;

protected:
    void draw(sf::RenderTarget& target, sf::RenderStates states) const override;

private:
    friend class World; // the only writer of m_serial

    void attach(int typeId, std::unique_ptr<Component> component);
    Component* find(int typeId) const;
    void rebuildUpdateList();

    std::map<int, std::unique_ptr<Component>> m_components;
    /// The components updated before the entity's own logic, in update order; not owning.
    std::vector<Component*> m_updateList;
    bool m_componentsChanged = false;
    PausableClock m_lifeClock;
    PausableClock m_deltaClock;
    std::uint64_t m_serial = 0;
};

template <typename T>
T* Entity::attachComponent(T* component)
{
    KB_ASSERT(component->m_entity == nullptr, "component->m_entity == NULL");
    attach(ComponentTypes::idOf<T>(), std::unique_ptr<Component>(component));
    return component;
}

template <typename T>
T* Entity::getComponent() const
{
    KB_ASSERT(hasComponent<T>(), "hasComponent<Class>()");
    return static_cast<T*>(find(ComponentTypes::idOf<T>()));
}
} // namespace kb
