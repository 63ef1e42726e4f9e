#pragma once

#include "Actors/ActorEntityBase.hpp"

#include <string>

/// Base of every enemy ship: its prefab must give it a transform, a picture and a body. The game scene
/// clears all enemies when a game ends.
/// For now an enemy is its prefab only; behaviour comes with the enemy kinds.
class EnemyEntityBase : public ActorEntityBase
{
protected:
    explicit EnemyEntityBase(const std::string& prefab);
};
