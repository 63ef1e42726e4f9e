#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Time.hpp>

/// The two combat stances of the ship. Green is the nimble, economical one; Red hits harder and pays
/// for it in energy and in damage taken.
enum class Stance
{
    Green,
    Red,
};

/// Everything that differs between the two stances, in one place.
struct StanceTraits
{
    /// Least time between two cannon shots.
    sf::Time fireInterval;
    /// Energy one cannon shot costs, in percent of the maximum energy.
    float shotCostPercent;
    /// The ship's animation sequence.
    const char* animation;
    sf::Color glowColor;
    sf::Color cannonColor;
    sf::Color bulletColor;
    /// The speed limit in the prefabs' unit: the ship's top speed is (value / 30)^2 metres per second.
    float speedLimit;
    /// Velocity added per update while a direction key is held, in metres per second.
    float thrust;
    /// Linear damping while no direction key is held.
    float idleDamping;
    /// Multiplies the passive energy drain.
    float drainFactor;
    /// Multiplies the damage the ship takes.
    float damageTakenFactor;
    /// Multiplies the damage of the ship's bullets and lash.
    float damageDealtFactor;
    /// Whether the right mouse button's charge attack is available.
    bool canCharge;
    /// The burst of light when the stance is entered.
    sf::Color burstColor;
    sf::Color smokeColor;
    sf::Color smokeParticleColor;
};

const StanceTraits& stanceTraits(Stance stance);
Stance otherStance(Stance stance);
