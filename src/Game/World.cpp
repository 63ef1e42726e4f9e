#include <kobal/Game/World.hpp>

#include <kobal/Game/DrawBatch.hpp>
#include <kobal/System/SceneManager.hpp>
#include <kobal/System/Window.hpp>

#include <SFML/Graphics/RenderWindow.hpp>

#include <algorithm>

namespace kb
{
World::EntityList World::m_entities;
World::EntityList World::m_pendingEntities;
std::unordered_set<const Entity*> World::m_registered;
bool World::m_depthDirty = false;

void World::init(sf::Vector2f)
{
    m_entities.reserve(1000);
}

Entity* World::enqueue(std::unique_ptr<Entity> entity)
{
    Entity* queued = entity.get();
    m_registered.insert(queued);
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
    if (m_depthDirty)
        sortByDepth();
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

void World::shutdown()
{
    clearEntities();
}

void World::deleteEntity(std::unique_ptr<Entity> entity)
{
    m_registered.erase(entity.get());
    entity.reset();
}
} // namespace kb
