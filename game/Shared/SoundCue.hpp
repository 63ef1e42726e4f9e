#pragma once

#include <kobal/System/PausableClock.hpp>

#include <SFML/System/Time.hpp>
#include <SFML/System/Vector2.hpp>

#include <string>

/// Presentation sounds played by the game's events. They keep their own clocks, never draw from the game's
/// random generator and never change what the game's rules read, so that a watched replay sounds as it was
/// played.
namespace soundcue
{
/// Plays sound `id` at `volume` percent of the sound volume, at `pitch`; false when it is missing or
/// no instance could start.
bool play(const std::string& id, float volume, float pitch = 1.f);

/// The share of its volume a sound made `distance` pixels from the ship keeps: 1 up to 500 px, then
/// falling to a quarter at 2200 px, and 0 (not played) past 2600 px, off the screen by far.
float distanceGain(float distance);

/// A limit on how often one kind of sound plays: at most once per `gap` of the game's time, pauses left out.
class RateLimit
{
public:
    explicit RateLimit(sf::Time gap) : m_gap(gap) {}

    /// Whether a sound may play now; if so, the gap starts again from now.
    bool take();
    /// The next take() succeeds.
    void clear() { m_taken = false; }

private:
    sf::Time m_gap;
    kb::PausableClock m_sinceTaken;
    bool m_taken = false;
};

/// The shots of the enemies, heard from the ship: `id` at `volume` percent, less with the distance
/// between `from` and `listener`, at most once per `gap` for each id (a wave of gunships is a patter,
/// not a wall of noise).
void enemyFire(const std::string& id, sf::Vector2f from, sf::Vector2f listener, float volume, sf::Time gap);
} // namespace soundcue
