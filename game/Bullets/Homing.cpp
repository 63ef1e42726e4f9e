#include "Bullets/Homing.hpp"

#include "GameGlobals.hpp"
#include "Player/PlayerEntity.hpp"

#include <kobal/System/Math.hpp>

#include <cmath>

namespace bullets
{
float turnTowardPlayer(sf::Vector2f from, float angle)
{
    const PlayerEntity* player = GameGlobals::get()->m_player.get();
    if (!player)
        return 0.f;
    const float toPlayer = kb::math::angleTo(from, player->worldPosition());
    return std::atan2(std::sin(toPlayer - angle), std::cos(angle - toPlayer));
}
} // namespace bullets
