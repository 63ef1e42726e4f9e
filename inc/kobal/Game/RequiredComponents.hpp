#pragma once

#include <kobal/Game/Entity.hpp>

#include <string>

namespace kb
{
class Animation;
class Physics;
class Renderer;
class Transform;

/// The components a game object says it needs from its prefab, as bits of a mask.
enum ComponentNeed : unsigned
{
    NeedsTransform = 1u << 0,
    NeedsRenderer = 1u << 1,
    NeedsPhysics = 1u << 2,
    NeedsAnimation = 1u << 3,
};

/// The components a game object uses every step, looked up once after its prefab was loaded, so that
/// game code neither repeats the lookup nor aborts on a prefab a user broke. Each pointer is null when
/// the prefab gave no such component; all are owned by the entity and live as long as it does.
struct ComponentSet
{
    Transform* transform = nullptr;
    Renderer* renderer = nullptr;
    Physics* physics = nullptr;
    Animation* animation = nullptr;
    /// Every needed component is there: an object without them stays inert.
    bool complete = false;
};

/// Looks up the components of `entity`, loaded from `prefab`, and reports each of `needs` (ComponentNeed
/// bits) that is missing.
ComponentSet findComponents(const Entity& entity, const std::string& prefab, unsigned needs);

/// The component T of `entity`, loaded from `prefab`, or null with a report that the prefab lacks its
/// block `blockName`.
template <typename T>
T* requireComponent(const Entity& entity, const std::string& prefab, const char* blockName);

/// Reports at level Error that `prefab` gives no `blockName` component. Each prefab and block is reported
/// once per run: a wave of a broken enemy must not raise a message for every ship.
void reportMissingComponent(const std::string& prefab, const char* blockName);
/// Forgets which prefabs were reported, for a fresh start.
void forgetMissingComponentReports();

template <typename T>
T* requireComponent(const Entity& entity, const std::string& prefab, const char* blockName)
{
    if (entity.hasComponent<T>())
        return entity.getComponent<T>();
    reportMissingComponent(prefab, blockName);
    return nullptr;
}
} // namespace kb
