#include "Enemies/EnemyEntityBase.hpp"

EnemyEntityBase::EnemyEntityBase(const std::string& prefab, unsigned extraNeeds)
    : ActorEntityBase(prefab, kb::NeedsTransform | kb::NeedsRenderer | kb::NeedsPhysics | extraNeeds)
{
}
