#pragma once

#include <SFML/System/Vector2.hpp>

namespace bullets
{
/// The signed turn, in radians wrapped into (-pi, pi], from `angle` to the direction from `from` to the
/// player; 0 when there is no player.
float turnTowardPlayer(sf::Vector2f from, float angle);
} // namespace bullets
