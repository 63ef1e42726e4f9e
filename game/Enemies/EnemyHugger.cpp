#include "Enemies/EnemyHugger.hpp"

EnemyHugger::EnemyHugger() : EnemyEntityBase("data/actors/enemy_hugger.kbl") {}
