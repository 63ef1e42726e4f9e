#pragma once

#include <kobal/Game/Entity.hpp>

#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class b2World;

namespace kb
{
class Physics;
class TaskPool;

/// The registry of every entity. New entities wait in a queue until the next update; destroyed ones are
/// deleted when the update walk reaches them; drawing happens in two passes split at the interface depth.
///
/// Update order: the live list is sorted by depth at the end of every update that changed it, and the
/// update walk follows the list. So entities update in ascending depth, whatever their spawn order (equal
/// depths keep their order): an entity that must act after another in the same step has to lie above it.
/// Spawn order only counts in the update in which an entity joins. Drawing never reorders the list, so
/// the order (and with it the game) does not depend on how often the game is drawn.
class World
{
public:
    using EntityList = std::vector<std::unique_ptr<Entity>>;

    /// Entities at this depth and above are the interface, drawn in window pixels.
    static constexpr int InterfaceDepth = 2000;

    /// Creates the physics world with `gravity` and the idle task pool. Initialising twice without a
    /// shutdown is a programming error.
    static void init(sf::Vector2f gravity);
    /// One fixed step: the physics world steps, new entities join, every live entity steps, destroyed ones
    /// are deleted. Does nothing while the game is paused.
    static void update();
    /// Draws the play field (depth below 2000) into the window with its current view.
    static void draw();
    /// Draws the interface (depth 2000 and above).
    static void drawInterface();

    /// Creates an entity, queues it and calls its onLoad(). It is updated from the next World update on.
    template <typename T, typename... Args>
    static T* spawn(Args&&... args);
    /// Adds the queued entities to the live list, first giving each one step and one extra update().
    static void flushPending(bool runUpdate);

    static Entity* findByTag(const std::string& tag);
    /// Whether some live or queued entity has this address. A deleted entity's address may already
    /// belong to a newer one: to ask about one particular entity, hold an EntityRef.
    static bool exists(const Entity* entity);
    /// Whether the entity that received `serial` still lives at this address.
    static bool exists(const Entity* entity, std::uint64_t serial);
    static std::vector<Entity*> getChildren(const Entity* parent);
    static void destroyChildren(const Entity* parent);
    static const EntityList& getEntities() { return m_entities; }
    static std::size_t getEntityCount() { return m_entities.size(); }
    /// Deletes every entity, queued ones without an update.
    static void clearEntities();
    /// Marks destroyed, with their children, every entity, live or queued, that `doomed` picks.
    static void destroyWhere(const std::function<bool(const Entity&)>& doomed);
    /// Deletes at once every entity marked destroyed, live or queued; queued ones get no update. For
    /// the moments between two updates when a whole group must be gone before anything steps again (a
    /// game's end): otherwise a queued entity would still join, and a body still take part in the next
    /// physics step. Calling it from inside update() is a programming error.
    static void deleteDestroyed();
    /// Deletes every entity, then the physics world.
    static void shutdown();
    /// Moves every body, as it is, into a new physics world, in the World's order. The physics world keeps
    /// a history (the order of its contacts, its bodies and its broad phase's tree) that decides the
    /// order of its sums, and so their last bits; from a new one the same bodies always move alike,
    /// whatever came and went before. Queued entities join the list first (without an update) and the list
    /// is put in depth order, which the bodies follow. A new game starts with it. Not while the World
    /// updates.
    static void restartPhysics();

    /// The physics world; null before init() and after shutdown(). Owned by the World.
    static b2World* physicsWorld() { return m_world.get(); }
    /// A body asked for while the physics world steps is created right after the step.
    static void addPendingBody(Physics* physics);
    static void forgetPendingBody(Physics* physics);

    /// The end of the next update re-sorts the entities by depth.
    static void markDepthDirty() { m_depthDirty = true; }

private:
    static Entity* enqueue(std::unique_ptr<Entity> entity);
    static void drawPass(bool interface);
    static void sortByDepth();
    /// Deletes one entity after it has left the lists, so that its destructor sees only what exists.
    static void deleteEntity(std::unique_ptr<Entity> entity);

    static void stepPhysics();

    static std::unique_ptr<b2World> m_world;
    static std::unique_ptr<TaskPool> m_taskPool;
    static std::vector<Physics*> m_pendingBodies;
    static EntityList m_entities;
    static EntityList m_pendingEntities;
    /// The serial of every entity of both lists, by address, for exists().
    static std::unordered_map<const Entity*, std::uint64_t> m_registered;
    /// The serial the next entity receives; serials are never reused, 0 means "never registered".
    static std::uint64_t m_nextSerial;
    static bool m_depthDirty;
    /// Set while update() runs; entities may only be deleted by its walk then.
    static bool m_updating;
};

template <typename T, typename... Args>
T* World::spawn(Args&&... args)
{
    T* entity = static_cast<T*>(enqueue(std::make_unique<T>(std::forward<Args>(args)...)));
    entity->onLoad();
    return entity;
}
} // namespace kb
