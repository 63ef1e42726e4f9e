#include "Enemies/EnemyEntityBase.hpp"

EnemyEntityBase::EnemyEntityBase(const std::string& prefab)
    : ActorEntityBase(prefab, kb::NeedsTransform | kb::NeedsRenderer | kb::NeedsPhysics)
{
}
