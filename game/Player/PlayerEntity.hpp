#pragma once

#include "Actors/ActorEntityBase.hpp"

#include <kobal/System/PausableClock.hpp>

enum class PlayerState
{
    Idle,     ///< after reset(): invisible, not controlled
    Spawning, ///< materialising
    Playing,  ///< controlled by the user
};

/// The ship the user flies. For now: its prefab, its life cycle (reset, spawn, death) and the state the
/// game scene reads; flight, weapons and resources come with the ship itself.
class PlayerEntity : public ActorEntityBase
{
public:
    PlayerEntity();

    void onLoad() override;

    /// Back to Idle: invisible and stopped at the origin.
    void reset();
    /// Starts a new life: visible and materialising.
    void beginSpawn();

    PlayerState m_state = PlayerState::Idle;
    bool m_dead = false;
    /// Restarted when the ship dies; the game scene returns to the menu after a while.
    kb::PausableClock m_deathClock;
    kb::PausableClock m_spawnClock;

private:
    void showShip(bool visible);
};
