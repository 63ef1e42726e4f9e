#include "Bullets/Homing.hpp"

#include "Shared/GameGlobals.hpp"

#include <kobal/Game/Components/Transform.hpp>
#include <kobal/Game/Entity.hpp>
#include <kobal/System/Math.hpp>

#include <cmath>

namespace bullets
{
namespace
{
/// Where the player's ship is, as ActorEntityBase::worldPosition() gives it: the origin without a transform.
sf::Vector2f placeOf(const kb::Entity& ship)
{
    return ship.hasComponent<kb::Transform>() ? ship.getComponent<kb::Transform>()->getWorldPosition()
                                              : sf::Vector2f();
}
} // namespace

float turnTowardPlayer(sf::Vector2f from, float angle)
{
    const kb::Entity* player = GameGlobals::get()->m_playerShip.get();
    if (!player)
        return 0.f;
    const float toPlayer = kb::math::angleTo(from, placeOf(*player));
    return std::atan2(std::sin(toPlayer - angle), std::cos(angle - toPlayer));
}
} // namespace bullets
