#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include <SFML/System/Time.hpp>

/// A 64-bit FNV-1a hash built up value by value. Numbers go in by their exact bits, so two digests are
/// equal only when every value was bit for bit the same: 0.1 + 0.2 and 0.3 differ, and so do 0 and -0.
class StateDigest
{
public:
    void addFloat(float value);
    void addInteger(std::int64_t value);
    void addFlag(bool value);
    /// The length goes in first, so that "ab" + "c" and "a" + "bc" differ.
    void addText(const std::string& text);

    std::uint64_t value() const { return m_hash; }

private:
    void addBytes(const unsigned char* bytes, std::size_t count);

    std::uint64_t m_hash = 0xcbf29ce484222325ull; // FNV-1a's offset basis
};

/// The game's own state, as the game scene tells it.
struct GameCounters
{
    bool playing = false;
    int wave = 0;
    bool bossFight = false;
    long long playedSteps = 0;
    sf::Time playedTime;
};

/// The fingerprint of the game as it stands between two steps: every live entity in the World's order
/// (its kind, whether it is active, its depth, its place, rotation and scale, its body's place and
/// motion, an enemy's health, the ship's energy, flux, stance and state), then the game's own state (a
/// game on or not, paused, the menu shown, the wave, the boss fight, the steps and the time played).
///
/// The game steps from its input and seeded random numbers alone, so the same seed and the same input
/// must give the same digest after every step, however often and in whatever window the game was drawn.
/// Nothing that is only looked at goes in (particles, the camera, sprites' colours).
std::uint64_t digestOfGame(const GameCounters& game);
