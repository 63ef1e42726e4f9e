#pragma once

#include <kobal/Game/Entity.hpp>
#include <kobal/System/Log.hpp>

#include <string>

namespace level
{
/// A plain entity with the prefab at `path` loaded into it (a missing or broken file is reported by the
/// loader and leaves the entity without the components the file would have given).
kb::Entity* spawnPrefab(const std::string& path);

/// The component the level code changes on an entity of the prefab at `path`, or null with an error
/// report when the prefab did not give it one: a broken data file must not bring the game down.
template <typename T>
T* required(kb::Entity* entity, const std::string& path, const char* componentName)
{
    if (entity->hasComponent<T>())
        return entity->getComponent<T>();
    kb::Log::stream << "In " << path << ":\n\nThe level needs a '" << componentName << "' component here.";
    kb::Log::flush(kb::Log::Error);
    return nullptr;
}
} // namespace level
