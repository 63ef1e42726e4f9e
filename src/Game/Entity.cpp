/*
 * Runs an entity's frame and owns its components, which are kept by type id. A step refreshes the
 * clocks, updates the ordered components, then the entity itself, and finally the components that
 * asked to come after it. Activation, destruction and clock resets spread to the children through
 * World, but only when the children flag is set.
 */
#include <kobal/Game/Entity.hpp>

#include <kobal/Game/World.hpp>

#include <algorithm>

namespace kb
{
Entity::Entity()
{
    m_lifeClock.restart();
    m_deltaClock.restart();
}

Entity::~Entity() = default;

void Entity::step()
{
    // The delta clock keeps running while inactive, so the first step afterwards would see the
    // whole pause unless skipInactiveTime() is called first.
    if (!m_active)
        return;
    m_deltaTime = m_deltaClock.restart();
    m_deltaSeconds = m_deltaTime.asSeconds();
    m_lifeTime = m_lifeClock.getElapsedTime();
    m_lifeSeconds = m_lifeTime.asSeconds();

    // The list is rebuilt here and not in attach(), so a component attached during the loop below
    // does not disturb it and joins at the next step.
    if (m_componentsChanged)
        rebuildUpdateList();
    for (Component* component : m_updateList)
        component->update();
    update();
    postUpdate();
    for (auto& [typeId, component] : m_components)
    {
        if (component->updatesAfterEntity())
            component->update();
    }
}

// Marks the entity and stops its updates and drawing at once; nothing is freed here.
void Entity::destroy()
{
    m_destroyed = true;
    m_active = false;
    if (m_hasChildren)
        World::destroyChildren(this);
}

void Entity::setActive(bool value)
{
    m_active = value;
    if (!m_hasChildren)
        return;
    for (Entity* child : World::getChildren(this))
        child->setActive(value);
}

void Entity::skipInactiveTime()
{
    m_deltaClock.restart();
    if (!m_hasChildren)
        return;
    for (Entity* child : World::getChildren(this))
        child->skipInactiveTime();
}

void Entity::draw(sf::RenderTarget& target, sf::RenderStates) const
{
    if (!m_active)
        return;
    for (const DrawCallback& callback : m_drawCallbacks)
        callback(target);
}

void Entity::attach(int typeId, std::unique_ptr<Component> component)
{
    Component* attached = component.get();
    // The owner is set before attach() runs, because components such as TextRenderer ask for their
    // entity there. A second component with the same type id replaces and destroys the first.
    attached->m_entity = this;
    m_components[typeId] = std::move(component);
    attached->attach();
    m_componentsChanged = true;
}

Component* Entity::find(int typeId) const
{
    const auto found = m_components.find(typeId);
    return found != m_components.end() ? found->second.get() : nullptr;
}

void Entity::rebuildUpdateList()
{
    m_componentsChanged = false;
    m_updateList.clear();
    for (auto& [typeId, component] : m_components)
    {
        if (!component->updatesAfterEntity())
            m_updateList.push_back(component.get());
    }
    // Lower orders run first; equal orders keep the order of the component map.
    std::stable_sort(m_updateList.begin(), m_updateList.end(),
                     [](const Component* a, const Component* b)
                     { return a->getUpdateOrder() < b->getUpdateOrder(); });
}
} // namespace kb
