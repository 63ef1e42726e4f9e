#pragma once

#include "Bullets/BulletEntityBase.hpp"

#include <kobal/System/PausableClock.hpp>

#include <SFML/System/Vector2.hpp>

#include <string>

/// How a homing shell flies and bursts; each kind sets the members by name.
struct ShellFlight
{
    /// The shell bursts by itself after this many seconds.
    float lifeSeconds = 1.f;
    /// It turns toward the player for this many seconds after launch.
    float homingSeconds = 0.f;
    /// Each update it turns the way toward the player divided by this.
    float homingDivisor = 1.f;
    /// Metres per second it accelerates to.
    float topSpeed = 0.f;
    /// Metres per second added per update, times (age² - 0.01 s²) once that is positive.
    float acceleration = 0.f;
    /// Its burst of light on impact or expiry (bullets::impactBurst()): smallest and largest size, and the
    /// extra size of the rare big one.
    float burstLow = 0.f;
    float burstHigh = 0.f;
    float burstExtra = 0.f;
};

/// What the turret's shot and the boss's shell share: a shell that homes on the player for a while after
/// launch, speeds up to its top speed and bursts by itself at the end of its life.
class HomingShell : public BulletEntityBase
{
public:
    /// Age of the shell.
    kb::PausableClock m_ageClock;

protected:
    HomingShell(const std::string& prefab, const ShellFlight& flight);

    /// The shared flight of one update: bursts and goes at the end of its life (and returns false),
    /// otherwise speeds up and homes (and returns true).
    bool fly();
    /// The shell's burst of light at `at`.
    void burst(sf::Vector2f at) const;
    /// The shell's position in the play field, in pixels; the origin when it has no transform.
    sf::Vector2f position() const;

private:
    ShellFlight m_flight;
};
