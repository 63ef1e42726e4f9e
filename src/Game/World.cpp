#include <kobal/Game/World.hpp>

#include <kobal/Game/Components/Physics.hpp>
#include <kobal/Game/DrawBatch.hpp>
#include <kobal/Game/WorldContacts.hpp>
#include <kobal/System/SceneManager.hpp>
#include <kobal/System/TaskPool.hpp>
#include <kobal/System/Window.hpp>

#include <SFML/Graphics/RenderWindow.hpp>

#include <box2d/b2_world.h>

#include <algorithm>
#include <iterator>
#include <new>

namespace kb
{
namespace
{
WorldContactListener contactListener;
WorldContactFilter contactFilter;
constexpr int VelocityIterations = 7;
constexpr int PositionIterations = 7;
} // namespace

std::unique_ptr<b2World> World::m_world;
std::unique_ptr<TaskPool> World::m_taskPool;
std::vector<Physics*> World::m_pendingBodies;
World::EntityList World::m_entities;
World::EntityList World::m_pendingEntities;
std::unordered_map<const Entity*, std::uint64_t> World::m_registered;
std::uint64_t World::m_nextSerial = 1;
bool World::m_depthDirty = false;
bool World::m_updating = false;

void World::init(sf::Vector2f gravity)
{
    KB_ASSERT(!m_world, "m_world == NULL && \"World must be uninitialized\"");
    m_world.reset(new (std::nothrow) b2World(b2Vec2(gravity.x, gravity.y)));
    KB_ASSERT(m_world, "m_world != NULL && \"Box2D physics world allocation failed\"");
    m_world->SetAllowSleeping(true);
    m_world->SetContactListener(&contactListener);
    m_world->SetContactFilter(&contactFilter);
    m_entities.reserve(1000);
    m_taskPool.reset(); // the old pool stops and joins before the new one starts
    m_taskPool = std::make_unique<TaskPool>(1);
}

void World::restartPhysics()
{
    KB_ASSERT(m_world && !m_updating && !m_world->IsLocked(), "the physics world restarts between steps");
    // The bodies go in the order of the entities, which must not depend on what already had an update:
    // the queued ones join (their first update comes with the others'), and the list is in depth order.
    flushPending(false);
    sortByDepth();
    auto fresh = std::make_unique<b2World>(m_world->GetGravity());
    fresh->SetAllowSleeping(m_world->GetAllowSleeping());
    fresh->SetContactListener(&contactListener);
    fresh->SetContactFilter(&contactFilter);
    for (const auto& entity : m_entities)
        if (entity->hasComponent<Physics>())
            entity->getComponent<Physics>()->moveBody(*fresh);
    // The old world goes with its bodies, and without a word to the listener: no contact has ended, the
    // new world's first step begins them again.
    m_world = std::move(fresh);
}

void World::stepPhysics()
{
    if (!m_world)
        return;
    m_world->Step(SceneManager::timeStep, VelocityIterations, PositionIterations);
    // Bodies that entities asked for during the step (from contact callbacks) can be made now.
    std::vector<Physics*> pending;
    pending.swap(m_pendingBodies);
    for (Physics* physics : pending)
        physics->createPendingBody();
}

void World::addPendingBody(Physics* physics)
{
    m_pendingBodies.push_back(physics);
}

void World::forgetPendingBody(Physics* physics)
{
    m_pendingBodies.erase(std::remove(m_pendingBodies.begin(), m_pendingBodies.end(), physics),
                          m_pendingBodies.end());
}

Entity* World::enqueue(std::unique_ptr<Entity> entity)
{
    Entity* queued = entity.get();
    queued->m_serial = m_nextSerial++;
    m_registered[queued] = queued->m_serial;
    m_pendingEntities.push_back(std::move(entity));
    m_depthDirty = true;
    return queued;
}

void World::flushPending(bool runUpdate)
{
    if (m_pendingEntities.empty())
        return;
    if (runUpdate)
    {
        // Entities queued by these updates wait for the next flush: only the first `count` are stepped.
        const std::size_t count = m_pendingEntities.size();
        for (std::size_t i = 0; i < count; ++i)
        {
            Entity* entity = m_pendingEntities[i].get();
            entity->step();
            entity->update();
        }
    }
    for (auto& entity : m_pendingEntities)
        m_entities.push_back(std::move(entity));
    m_pendingEntities.clear();
    m_depthDirty = true;
}

void World::update()
{
    if (SceneManager::paused)
        return;
    m_updating = true;
    stepPhysics();
    flushPending(true);

    // Entities spawned during the walk are queued, so the list only shrinks here.
    for (std::size_t i = 0; i < m_entities.size();)
    {
        if (m_entities[i]->isDestroyed())
        {
            std::unique_ptr<Entity> doomed = std::move(m_entities[i]);
            m_entities.erase(m_entities.begin() + static_cast<std::ptrdiff_t>(i));
            deleteEntity(std::move(doomed));
            continue;
        }
        m_entities[i]->step();
        ++i;
    }
    // Here and never while drawing: the list is also the update order, which must not depend on how
    // often or whether the game was drawn in between.
    if (m_depthDirty)
        sortByDepth();
    m_updating = false;
}

void World::draw()
{
    drawPass(false);
}

void World::drawInterface()
{
    drawPass(true);
}

void World::drawPass(bool interface)
{
    DrawBatch::clear();
    if (!Window::m_window)
        return;
    sf::RenderWindow& target = *Window::m_window;
    for (const auto& entity : m_entities)
    {
        if ((entity->m_depth >= InterfaceDepth) == interface)
            target.draw(*entity);
    }
    DrawBatch::flush(target);
}

void World::sortByDepth()
{
    m_depthDirty = false;
    // Stable, so that entities of equal depth keep their order and runs repeat exactly.
    std::stable_sort(m_entities.begin(), m_entities.end(),
                     [](const auto& a, const auto& b) { return a->m_depth < b->m_depth; });
}

Entity* World::findByTag(const std::string& tag)
{
    for (const EntityList* list : {&m_entities, &m_pendingEntities})
    {
        for (const auto& entity : *list)
        {
            if (entity->m_tag == tag)
                return entity.get();
        }
    }
    return nullptr;
}

bool World::exists(const Entity* entity)
{
    return entity && m_registered.count(entity) > 0;
}

bool World::exists(const Entity* entity, std::uint64_t serial)
{
    const auto found = m_registered.find(entity);
    return found != m_registered.end() && found->second == serial;
}

std::vector<Entity*> World::getChildren(const Entity* parent)
{
    std::vector<Entity*> children;
    for (const EntityList* list : {&m_entities, &m_pendingEntities})
    {
        for (const auto& entity : *list)
        {
            if (entity->m_parent == parent)
                children.push_back(entity.get());
        }
    }
    return children;
}

void World::destroyChildren(const Entity* parent)
{
    for (Entity* child : getChildren(parent))
    {
        child->m_destroyed = true;
        child->m_active = false;
        if (child->m_hasChildren)
            destroyChildren(child);
    }
}

void World::clearEntities()
{
    flushPending(false);
    // One at a time from the back, so that a destructor that looks at other entities finds the
    // remaining ones alive and the deleted ones gone.
    while (!m_entities.empty())
    {
        std::unique_ptr<Entity> doomed = std::move(m_entities.back());
        m_entities.pop_back();
        deleteEntity(std::move(doomed));
    }
    // Destructors may have spawned entities of their own.
    if (!m_pendingEntities.empty())
        clearEntities();
}

void World::destroyWhere(const std::function<bool(const Entity&)>& doomed)
{
    // Marking only reads the lists (destroy() looks up children), so walking them here is safe.
    for (const EntityList* list : {&m_entities, &m_pendingEntities})
    {
        for (const auto& entity : *list)
        {
            if (!entity->isDestroyed() && doomed(*entity))
                entity->destroy();
        }
    }
}

void World::deleteDestroyed()
{
    KB_ASSERT(!m_updating, "!m_updating && \"Entities can't be deleted during the World's update\"");
    if (m_updating)
        return;
    // Out of both lists first, then deleted one at a time: a destructor sees only what still exists, and
    // what it spawns lands in the queue, which is no longer being walked.
    EntityList doomed;
    for (EntityList* list : {&m_entities, &m_pendingEntities})
    {
        const auto kept = std::stable_partition(list->begin(), list->end(),
                                                [](const auto& entity) { return !entity->isDestroyed(); });
        std::move(kept, list->end(), std::back_inserter(doomed));
        list->erase(kept, list->end());
    }
    for (auto& entity : doomed)
        deleteEntity(std::move(entity));
}

void World::shutdown()
{
    clearEntities();
    m_pendingBodies.clear();
    m_world.reset();
}

void World::deleteEntity(std::unique_ptr<Entity> entity)
{
    // The body goes first, while the entity is whole and still exists: the contacts it ends reach living
    // entities on both sides.
    if (entity->hasComponent<Physics>())
        entity->getComponent<Physics>()->destroyBody();
    m_registered.erase(entity.get());
    entity.reset();
}
} // namespace kb
