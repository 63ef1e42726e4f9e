/*
 * Holds one constant table of traits for each stance and picks between them. A lambda fills each
 * table once, during static initialisation, and stanceTraits() returns a reference to it, so
 * callers share the tables. Another file's static initialisers must not ask for them, as they may
 * run first.
 */
#include "Player/Stance.hpp"

namespace
{
const StanceTraits Green = []
{
    StanceTraits traits;
    traits.fireInterval = sf::milliseconds(110);
    traits.shotCostPercent = 0.f;
    traits.animation = "idle_green";
    traits.glowColor = sf::Color(120, 210, 40, 100);
    traits.cannonColor = sf::Color(160, 255, 100, 255);
    traits.bulletColor = sf::Color(140, 255, 50, 255);
    traits.speedLimit = 160.f; // (160 / 30)^2 = 28.44 m/s
    traits.thrust = 4.f;
    traits.idleDamping = 3.f;
    traits.drainFactor = 1.f;
    traits.damageTakenFactor = 1.f;
    traits.damageDealtFactor = 1.f;
    traits.canCharge = true;
    traits.burstColor = sf::Color(120, 255, 120, 255);
    traits.smokeColor = sf::Color(120, 210, 40, 255);
    traits.smokeParticleColor = sf::Color(120, 220, 40, 255);
    return traits;
}();

const StanceTraits Red = []
{
    StanceTraits traits;
    // 12.5 shots a second against Green's 9.1; with damageDealtFactor that is 1.375 * 1.25, about
    // 1.72 times the damage rate for bullets of equal base damage.
    traits.fireInterval = sf::milliseconds(80);
    // A percentage, not a fraction: 2000 shots cost the whole maximum energy.
    traits.shotCostPercent = 0.05f;
    traits.animation = "idle_red";
    traits.glowColor = sf::Color(220, 120, 50, 100);
    traits.cannonColor = sf::Color(255, 100, 80, 255);
    traits.bulletColor = sf::Color(255, 80, 50, 255);
    traits.speedLimit = 150.f; // (150 / 30)^2 = 25 m/s
    traits.thrust = 2.f;
    traits.idleDamping = 2.f;
    traits.drainFactor = 1.5f;
    traits.damageTakenFactor = 1.5f;
    traits.damageDealtFactor = 1.25f;
    traits.canCharge = false;
    traits.burstColor = sf::Color(255, 120, 120, 255);
    traits.smokeColor = sf::Color(255, 120, 120, 255);
    traits.smokeParticleColor = sf::Color(255, 90, 90, 255);
    return traits;
}();
} // namespace

const StanceTraits& stanceTraits(Stance stance)
{
    // Any value but Red gets Green's table.
    return stance == Stance::Red ? Red : Green;
}

Stance otherStance(Stance stance)
{
    return stance == Stance::Red ? Stance::Green : Stance::Red;
}
