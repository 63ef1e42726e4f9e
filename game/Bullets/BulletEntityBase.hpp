#pragma once

#include <kobal/Game/Entity.hpp>

/// Base of every bullet: the game scene clears them all when a game ends.
class BulletEntityBase : public kb::Entity
{
};
