/*
 * Spawns an empty entity in the World first, then loads the prefab into it.
 */
#include "Shared/Prefab.hpp"

#include <kobal/Game/PrefabLoader.hpp>
#include <kobal/Game/World.hpp>

kb::Entity* spawnPrefab(const std::string& path)
{
    kb::Entity* entity = kb::World::spawn<kb::Entity>();
    kb::PrefabLoader::load(path, entity);
    return entity;
}
