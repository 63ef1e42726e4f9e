#pragma once

#include "Enemies/EnemyEntityBase.hpp"

class EnemyRotary : public EnemyEntityBase
{
public:
    EnemyRotary() : EnemyEntityBase("data/actors/enemy_rotary.kbl") {}
};
