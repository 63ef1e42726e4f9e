#pragma once

#include <memory>

namespace kb
{
class ParticleEntity;
}
class GameMessage;
class PlayerEntity;

/// The small shared record through which game objects reach the player, the shared effects, the message
/// line and the state of the fight. One per process: get() creates it on first use and it lives until
/// the process ends; its entity pointers keep pointing at the level's entities from game to game.
struct GameGlobals
{
    PlayerEntity* m_player = nullptr;
    kb::ParticleEntity* m_impactParticles = nullptr;
    kb::ParticleEntity* m_impactBitsParticles = nullptr;
    GameMessage* m_gameMessage = nullptr;
    bool m_bossActive = false;

    static std::shared_ptr<GameGlobals> get();
};
