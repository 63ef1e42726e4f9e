#pragma once

#include "Enemies/EnemyEntityBase.hpp"

#include <kobal/System/PausableClock.hpp>

#include <SFML/System/Vector2.hpp>

/// The boss's fast melee ship: rams the player and bites it whenever close, leaving a red trail.
class EnemyLeech : public EnemyEntityBase
{
public:
    static constexpr float BiteDamage = 15.f;
    static constexpr float BiteDistance = 140.f;

    EnemyLeech();

    void update() override;

    /// Throws the leech at `velocity` (metres per second), faster than it may chase: its speed limit waits
    /// until the throw is over, that is until the leech heads for the player or has slowed to its chasing
    /// speed. So a leech thrown away from the player flies far out before it turns back.
    void throwOut(sf::Vector2f velocity);

    /// Time since the last bite.
    kb::PausableClock m_biteClock;
    /// Flying out on a throw, its speed limit lifted.
    bool m_thrown = false;

protected:
    void behave() override;
    void onKilled(const DamageReport& report) override;

private:
    bool throwIsOver() const;
    void endThrow();

    /// Metres per second: the prefab's speed limit, which holds while it chases; 0 or less for none.
    float m_chaseSpeed = 0.f;
};
