#include "Hud/GameMessage.hpp"

#include <kobal/Game/PrefabLoader.hpp>

GameMessage::GameMessage()
{
    kb::PrefabLoader::load("data/game_message.kbl", this);
}
