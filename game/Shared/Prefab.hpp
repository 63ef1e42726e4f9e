#pragma once

#include <kobal/Game/Entity.hpp>

#include <string>

/// A plain entity with the prefab at `path` loaded into it (a missing or broken file is reported by the
/// loader and leaves the entity without the components the file would have given): the companion sprites
/// and texts that game objects spawn beside themselves.
kb::Entity* spawnPrefab(const std::string& path);
