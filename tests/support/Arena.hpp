#pragma once

#include <json/value.h>

namespace kb
{
class Entity;
}

// Pieces of the play field without the level, shared by the arena fixture and the gameplay benchmarks.
namespace test
{
/// The game's catalogue without the large pictures of the level, which no fight needs and whose decoding
/// would cost most of a test's time. Throws when data/assets.kbl does not parse.
Json::Value arenaCatalogue();

/// Puts an entity (its body and its transform) at (x, y) pixels.
void placeAt(kb::Entity& entity, float x, float y);
} // namespace test
