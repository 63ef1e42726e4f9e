/*
 * Reduces the state of a game to one 64-bit number, so that a replay can be compared with the run
 * it came from. digestOfGame() takes the World's entities in list order, then the game's flags and
 * counters; every value passes through a typed add method down to addBytes(), which folds it into
 * m_hash. Order matters throughout: adding, dropping or moving a field changes the digests, and
 * those recorded before no longer agree.
 */
#include "Scene/StateDigest.hpp"

#include "Enemies/EnemyEntityBase.hpp"
#include "Player/PlayerEntity.hpp"

#include <kobal/Game/Components/Physics.hpp>
#include <kobal/Game/Components/Transform.hpp>
#include <kobal/Game/World.hpp>
#include <kobal/System/SceneManager.hpp>

#include <cstring>
#include <typeinfo>

namespace
{
constexpr std::uint64_t FnvPrime = 0x100000001b3ull;

void addPoint(StateDigest& digest, float x, float y)
{
    digest.addFloat(x);
    digest.addFloat(y);
}

void addBody(StateDigest& digest, const b2Body& body)
{
    addPoint(digest, body.GetPosition().x, body.GetPosition().y);
    digest.addFloat(body.GetAngle());
    addPoint(digest, body.GetLinearVelocity().x, body.GetLinearVelocity().y);
    digest.addFloat(body.GetAngularVelocity());
}

void addPlayer(StateDigest& digest, const PlayerEntity& player)
{
    digest.addFloat(player.m_energy);
    digest.addFloat(player.m_flux);
    digest.addInteger(static_cast<int>(player.m_stance));
    digest.addInteger(static_cast<int>(player.m_state));
    digest.addFlag(player.m_dead);
}

void addEntity(StateDigest& digest, const kb::Entity& entity)
{
    // The class's name is the kind: the same in every run of one build, whatever the entity's address.
    digest.addText(typeid(entity).name());
    digest.addFlag(entity.isActive());
    digest.addInteger(entity.m_depth);
    if (entity.hasComponent<kb::Transform>())
    {
        const kb::Transform& transform = *entity.getComponent<kb::Transform>();
        addPoint(digest, transform.m_position.x, transform.m_position.y);
        digest.addFloat(transform.m_rotation);
        addPoint(digest, transform.m_scale.x, transform.m_scale.y);
    }
    // A physics component may have no body; its entity then adds no motion values.
    if (entity.hasComponent<kb::Physics>() && entity.getComponent<kb::Physics>()->getBody())
        addBody(digest, *entity.getComponent<kb::Physics>()->getBody());
    if (const auto* enemy = dynamic_cast<const EnemyEntityBase*>(&entity))
        digest.addFloat(enemy->m_health);
    if (const auto* player = dynamic_cast<const PlayerEntity*>(&entity))
        addPlayer(digest, *player);
}
} // namespace

// Takes the exact bits, without rounding: a difference in the last bit changes the digest, and 0
// and -0 count as different.
void StateDigest::addFloat(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    addInteger(bits);
}

void StateDigest::addInteger(std::int64_t value)
{
    // Byte by byte from the lowest, so that the digest is the same on every byte order.
    unsigned char bytes[8];
    // Unsigned, so that the shifts are well defined for negative values too: 258 gives the bytes
    // 2, 1 and six zeros, -1 gives eight times 255.
    const auto bits = static_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
    addBytes(bytes, sizeof bytes);
}

void StateDigest::addFlag(bool value)
{
    const unsigned char byte = value ? 1 : 0;
    addBytes(&byte, 1);
}

void StateDigest::addText(const std::string& text)
{
    // The length goes first so that neighbouring texts cannot run together: "ab", "c" and "a",
    // "bc" would otherwise add the same bytes.
    addInteger(static_cast<std::int64_t>(text.size()));
    addBytes(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

void StateDigest::addBytes(const unsigned char* bytes, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
    {
        // XOR first, then multiply, as in FNV-1a; the product wraps at 64 bits by design, and
        // swapping the two steps gives other digests.
        m_hash ^= bytes[i];
        m_hash *= FnvPrime;
    }
}

std::uint64_t digestOfGame(const GameCounters& game)
{
    StateDigest digest;
    const kb::World::EntityList& entities = kb::World::getEntities();
    digest.addInteger(static_cast<std::int64_t>(entities.size()));
    for (const auto& entity : entities)
        addEntity(digest, *entity);

    digest.addFlag(game.playing);
    digest.addFlag(kb::SceneManager::paused);
    digest.addFlag(kb::SceneManager::overlayActive);
    digest.addInteger(game.wave);
    digest.addFlag(game.bossFight);
    digest.addInteger(game.playedSteps);
    // Whole microseconds rather than float seconds, which would lose precision as the game grows
    // longer.
    digest.addInteger(game.playedTime.asMicroseconds());
    return digest.value();
}
