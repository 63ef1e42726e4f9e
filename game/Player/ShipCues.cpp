#include "Player/ShipCues.hpp"

#include "Player/PlayerEntity.hpp"

#include <algorithm>
#include <cmath>

float ShipCues::hitVolume(float energyLost)
{
    const float t =
        std::log(std::max(energyLost, HitLossLow) / HitLossLow) / std::log(HitLossHigh / HitLossLow);
    return HitVolumeLow + (HitVolumeHigh - HitVolumeLow) * std::min(t, 1.f);
}

void ShipCues::update(const PlayerEntity& ship)
{
    const bool flying = ship.m_state == PlayerState::Playing && !ship.m_dead;
    hear(ship);
    watchEnergy(ship, flying);
    watchStance(ship, flying);
}

void ShipCues::hear(const PlayerEntity& ship)
{
    const int count = ship.m_hits.count;
    if (count < m_hitsHeard || ship.m_state != PlayerState::Playing)
    {
        m_hitsHeard = count; // a new life counts from zero; a ship not yet flying is not hit aloud
        return;
    }
    if (count == m_hitsHeard)
        return;
    m_hitsHeard = count;
    // The hit that took the ship's last energy is heard in its explosion.
    if (ship.m_dead || !m_hitLimit.take())
        return;
    // A little pitch variety, from the hit count rather than any random draw.
    const float pitch = 0.94f + 0.03f * static_cast<float>(count % 5);
    soundcue::play("player_hit", hitVolume(ship.m_hits.lastEnergyLost), pitch);
}

void ShipCues::watchEnergy(const PlayerEntity& ship, bool flying)
{
    const bool low = flying && ship.m_energyRatio <= LowEnergyRatio;
    if (low && !m_wasLow && ship.m_prevEnergyRatio > LowEnergyRatio)
    {
        // The crossing that posts "Energy nearly depleted!"; the reminders count from here.
        soundcue::play("energy_low", LowEnergyVolume);
        m_lowRepeat.clear();
        m_lowRepeat.take();
    }
    else if (low && m_lowRepeat.take())
    {
        soundcue::play("energy_low", LowEnergyRepeatVolume);
    }
    m_wasLow = low;
    if (!low)
        m_lowRepeat.clear();
}

void ShipCues::watchStance(const PlayerEntity& ship, bool flying)
{
    const bool ready = flying && ship.stanceChangeAllowed() && !ship.m_stanceChanging;
    if (ready && !m_stanceWasReady && m_stanceLimit.take())
        soundcue::play("stance_ready", StanceReadyVolume);
    // While a change charges the flux drains: its end does not count as a new moment of readiness.
    if (!ship.m_stanceChanging)
        m_stanceWasReady = ready;
}
