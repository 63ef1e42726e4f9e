#include "Enemies/EnemyRotary.hpp"

EnemyRotary::EnemyRotary() : EnemyEntityBase("data/actors/enemy_rotary.kbl") {}
