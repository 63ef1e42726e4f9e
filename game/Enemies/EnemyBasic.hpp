#pragma once

#include "Enemies/EnemyEntityBase.hpp"

class EnemyBasic : public EnemyEntityBase
{
public:
    EnemyBasic();
};
