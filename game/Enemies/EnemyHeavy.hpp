#pragma once

#include "Enemies/EnemyEntityBase.hpp"

class EnemyHeavy : public EnemyEntityBase
{
public:
    EnemyHeavy();
};
