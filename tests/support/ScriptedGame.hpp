#pragma once

#include "support/GameHarness.hpp"
#include "support/Pilot.hpp"

#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <functional>
#include <vector>

namespace test
{
/// What one scripted game saw: a state digest after every second, and enough to tell that the script did
/// what it says.
struct Playthrough
{
    std::vector<std::uint64_t> digests;
    int mostEnemies = 0;
    int furthestWave = 0;
    bool paused = false;
    bool lashed = false;
    bool charged = false;
    bool faded = false;
    bool red = false;
    bool bossFought = false;
};

/// The game in a window of its own, played by the pilot and a fixed script: the pilot flies, fires and
/// uses every move; every 24 s, from 12 s in, Escape pauses the game for a second and a half; the boss is
/// brought in at 30 s; a ship that dies is followed by "New game". The harness is a fixture only to own
/// the game: the tests that use it construct it themselves, and it is never run as a test of its own.
class ScriptedGame : public GameHarness
{
public:
    /// `settingsFile`: the text of the settings file the game starts with; empty starts without one.
    explicit ScriptedGame(sf::Vector2u windowSize, const std::string& settingsFile = "")
        : GameHarness(settingsFile, {windowSize, false})
    {
    }

    /// Plays `seconds` of the script, drawing `framesPerSecond` frames a second, spread as evenly as whole
    /// steps allow.
    Playthrough play(int seconds, int framesPerSecond);

    /// Paces play() to the wall clock, 60 steps a second, so that what the game plays is heard in real time
    /// (a recording of its sound); off by default, when the script runs as fast as it can.
    bool realTime = false;
    /// Called after every step of play() with the step's number.
    std::function<void(int)> afterStep;

private:
    void TestBody() override {}

    void startGame();
    void script(int n);
    bool flying() const;
    sf::Vector2f exactPointer(sf::Vector2f world) const;
    void observe(Playthrough& run) const;

    Pilot pilot{devices};
    bool m_pausing = false;
};
} // namespace test
