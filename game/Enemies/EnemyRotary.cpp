#include "Enemies/EnemyRotary.hpp"

// The turret fires when its "shoot" animation passes its firing frame.
EnemyRotary::EnemyRotary() : EnemyEntityBase("data/actors/enemy_rotary.kbl", kb::NeedsAnimation) {}
