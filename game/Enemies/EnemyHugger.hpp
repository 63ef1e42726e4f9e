#pragma once

#include "Enemies/EnemyEntityBase.hpp"

class EnemyHugger : public EnemyEntityBase
{
public:
    EnemyHugger();
};
