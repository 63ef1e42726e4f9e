#pragma once

#include <kobal/Game/Entity.hpp>

#include <string>

/// Base of every enemy ship: the game scene clears them all when a game ends.
/// For now an enemy is its prefab only (body and picture); behaviour comes with the enemy kinds.
class EnemyEntityBase : public kb::Entity
{
protected:
    explicit EnemyEntityBase(const std::string& prefab);
};
