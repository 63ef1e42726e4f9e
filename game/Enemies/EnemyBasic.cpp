#include "Enemies/EnemyBasic.hpp"

EnemyBasic::EnemyBasic() : EnemyEntityBase("data/actors/enemy_basic.kbl") {}
