#pragma once

#include <kobal/Game/Entity.hpp>

/// The announcement line near the top of the screen. For now it only shows its prefab; the message
/// queue comes with the pickups and messages.
class GameMessage : public kb::Entity
{
public:
    GameMessage();
};
