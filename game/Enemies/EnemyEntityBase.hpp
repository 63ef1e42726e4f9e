#pragma once

#include "Actors/ActorEntityBase.hpp"

#include <string>

/// Base of every enemy ship: its prefab must give it a transform, a picture and a body. The game scene
/// clears all enemies when a game ends.
/// For now an enemy is its prefab only; behaviour comes with the enemy kinds.
class EnemyEntityBase : public ActorEntityBase
{
protected:
    /// `extraNeeds`: kb::ComponentNeed bits a kind needs beyond the transform, picture and body.
    explicit EnemyEntityBase(const std::string& prefab, unsigned extraNeeds = 0);
};
