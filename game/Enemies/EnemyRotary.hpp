#pragma once

#include "Enemies/EnemyEntityBase.hpp"

class EnemyRotary : public EnemyEntityBase
{
public:
    EnemyRotary();
};
