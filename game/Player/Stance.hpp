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

/// Everything that differs between the two stances, in one place (Stance.cpp sets each by name).
struct StanceTraits
{
    /// Least time between two cannon shots.
    sf::Time fireInterval;
    /// Energy one cannon shot costs, in percent of the maximum energy.
    float shotCostPercent = 0.f;
    /// The ship's animation sequence.
    const char* animation = "";
    sf::Color glowColor;
    sf::Color cannonColor;
    sf::Color bulletColor;
    /// The speed limit in the prefabs' unit: the ship's top speed is (value / 30)^2 metres per second.
    float speedLimit = 0.f;
    /// Velocity added per update at full thrust, in metres per second.
    float thrust = 0.f;
    /// Linear damping while no thrust is asked for.
    float idleDamping = 0.f;
    /// Multiplies the passive energy drain.
    float drainFactor = 1.f;
    /// Multiplies the damage the ship takes.
    float damageTakenFactor = 1.f;
    /// Multiplies the damage of the ship's bullets and lash.
    float damageDealtFactor = 1.f;
    /// Whether the charge attack is available.
    bool canCharge = false;
    /// The burst of light when the stance is entered.
    sf::Color burstColor;
    sf::Color smokeColor;
    sf::Color smokeParticleColor;
};

const StanceTraits& stanceTraits(Stance stance);
Stance otherStance(Stance stance);
