#pragma once

#include <kobal/Game/Entity.hpp>

#include <string>

struct GameGlobals;

namespace level
{
/// A plain entity with the prefab at `path` loaded into it (a missing or broken file is reported by the
/// loader and leaves the entity without the components the file would have given).
kb::Entity* spawnPrefab(const std::string& path);

/// Spawns what game objects share through the record — the message line and the two particle entities
/// of impacts — and enters them in `globals`.
void spawnSharedEffects(GameGlobals& globals);
} // namespace level
