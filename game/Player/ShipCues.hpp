#pragma once

#include "Shared/SoundCue.hpp"

class PlayerEntity;

/// What the ship's state says aloud: a hit (louder for more energy lost, at most one per HitGap), energy
/// running low (an alert when it crosses LowEnergyRatio, then a calm reminder every LowEnergyRepeat while it
/// stays low) and a stance change becoming possible. It only looks at the ship after each of its updates:
/// the rules never hear of it, and a paused game, whose World stands still, is silent.
class ShipCues
{
public:
    static constexpr float LowEnergyRatio = 0.12f;
    static constexpr float HitVolumeLow = 35.f;
    static constexpr float HitVolumeHigh = 90.f;
    /// Energy lost by a hit at and below which it plays at HitVolumeLow, and at and above which at
    /// HitVolumeHigh; between, the volume follows the logarithm of the loss.
    static constexpr float HitLossLow = 40.f;
    static constexpr float HitLossHigh = 400.f;
    static constexpr float LowEnergyVolume = 70.f;
    static constexpr float LowEnergyRepeatVolume = 35.f;
    static constexpr float StanceReadyVolume = 55.f;
    static inline const sf::Time HitGap = sf::milliseconds(90);
    static inline const sf::Time LowEnergyRepeat = sf::seconds(6.f);
    /// A stance change that becomes possible again this soon after the last cue is not announced again.
    static inline const sf::Time StanceReadyGap = sf::seconds(3.f);

    /// Called by the ship at the end of each of its updates.
    void update(const PlayerEntity& ship);

    /// The volume of a hit that took `energyLost`.
    static float hitVolume(float energyLost);

private:
    void hear(const PlayerEntity& ship);
    void watchEnergy(const PlayerEntity& ship, bool flying);
    void watchStance(const PlayerEntity& ship, bool flying);

    int m_hitsHeard = 0;
    soundcue::RateLimit m_hitLimit{HitGap};
    soundcue::RateLimit m_lowRepeat{LowEnergyRepeat};
    bool m_wasLow = false;
    soundcue::RateLimit m_stanceLimit{StanceReadyGap};
    bool m_stanceWasReady = true; // a new life starts empty: the first flux gathered is announced
};
