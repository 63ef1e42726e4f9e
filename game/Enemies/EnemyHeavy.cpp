#include "Enemies/EnemyHeavy.hpp"

EnemyHeavy::EnemyHeavy() : EnemyEntityBase("data/actors/enemy_heavy.kbl") {}
