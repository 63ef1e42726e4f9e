#pragma once

#include "Enemies/EnemyEntityBase.hpp"

#include <kobal/System/PausableClock.hpp>

/// The turret: keeps 600-1200 pixels away and, at most once every 1.5-4 s with the player within 1500
/// pixels, plays its "shoot" sequence, which fires four homing shots in a cross at FiringFrame.
class EnemyRotary : public EnemyEntityBase
{
public:
    static constexpr int FiringFrame = 123;
    /// Each volley's sound, in percent of the sound volume (less with the distance from the ship), and the
    /// least time between two of them from all the turrets together.
    static constexpr float VolleyVolume = 45.f;
    static inline const sf::Time VolleyGap = sf::milliseconds(150);

    EnemyRotary();

    void onLoad() override;
    void update() override { behave(); }

    kb::PausableClock m_fireClock;
    sf::Time m_fireTimer;
    /// The "shoot" sequence was started and has not fired yet.
    bool m_shooting = false;

protected:
    void behave() override;
    void onKilled(const DamageReport& report) override;

private:
    void fireCross();
    void chooseSequence();
};
