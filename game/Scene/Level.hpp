#pragma once

struct GameGlobals;

namespace level
{
/// Spawns what game objects share through the record — the message line and the two particle entities
/// of impacts — and enters them in `globals`.
void spawnSharedEffects(GameGlobals& globals);
} // namespace level
