/*
 * Spawns one message entity and two particle entities and stores their pointers in the given
 * globals, replacing those that stood there.
 */
#include "Scene/Level.hpp"

#include "Hud/GameMessage.hpp"
#include "Shared/GameGlobals.hpp"

#include <kobal/Game/ParticleEntity.hpp>
#include <kobal/Game/PrefabLoader.hpp>
#include <kobal/Game/World.hpp>

namespace level
{
namespace
{
kb::ParticleEntity* spawnParticles(const std::string& path)
{
    // Spawned first, because the loader fills in an entity that already exists.
    kb::ParticleEntity* entity = kb::World::spawn<kb::ParticleEntity>();
    kb::PrefabLoader::load(path, entity);
    return entity;
}
} // namespace

void spawnSharedEffects(GameGlobals& globals)
{
    globals.m_gameMessage = kb::World::spawn<GameMessage>();
    globals.m_impactParticles = spawnParticles("data/effects/impact.kbl");
    globals.m_impactBitsParticles = spawnParticles("data/effects/impactbits.kbl");
}
} // namespace level
