#pragma once

#include "Runs/Difficulty.hpp"
#include "Runs/RunTally.hpp"

#include <kobal/Game/EntityRef.hpp>

#include <memory>

namespace kb
{
class ParticleEntity;
}
class GameMessage;
class PlayerEntity;

/// The small shared record through which game objects reach the player, the shared effects, the message
/// line and the state of the fight. One per process: get() creates it on first use and it lives until
/// the process ends. The game scene fills it when it builds the level and empties it when it goes; each
/// entry reads null once its entity is gone.
struct GameGlobals
{
    kb::EntityRef<PlayerEntity> m_player;
    /// The same ship as a plain entity, for those below the player: the bullets steer at its place, the
    /// message line asks it as an actor whether it is wrecked. Written with m_player, by the ship when the
    /// World takes it.
    kb::EntityRef<kb::Entity> m_playerShip;
    kb::EntityRef<kb::ParticleEntity> m_impactParticles;
    kb::EntityRef<kb::ParticleEntity> m_impactBitsParticles;
    kb::EntityRef<GameMessage> m_gameMessage;
    /// A boss fight is on. Set by the boss when it arrives and cleared when it dies; the game scene clears
    /// it too when a game ends. Lives with the record (the whole process): it keeps its value between
    /// games until one of those writes it. The boss's bar takes itself down once it reads false.
    bool m_bossActive = false;
    /// The game under way, or the last one: the enemies count the deaths the player dealt.
    RunTally m_runTally;
    /// How hard the game under way (or the last one) is: written by the game scene when a game begins, from
    /// the preference for a game played live and from the replay for one watched, so that a replay plays
    /// the game it recorded. The ship reads it for the damage it takes and its drain.
    Difficulty m_difficulty = Difficulty::Standard;

    static std::shared_ptr<GameGlobals> get();
};
