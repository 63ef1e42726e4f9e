#include "Enemies/EnemyEntityBase.hpp"

#include <kobal/Game/PrefabLoader.hpp>

EnemyEntityBase::EnemyEntityBase(const std::string& prefab)
{
    kb::PrefabLoader::load(prefab, this);
}
