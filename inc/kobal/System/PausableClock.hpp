#pragma once

#include <SFML/System/Time.hpp>

#include <list>

namespace kb
{
/// The clock of everything that runs on game time (GameTime: it moves with the steps, never with the wall
/// clock). Every live clock is listed in PausableClock::all, so pausing the game stops them all at once;
/// there is no way to pause a single clock.
class PausableClock
{
public:
    PausableClock();
    virtual ~PausableClock();

    PausableClock(const PausableClock&) = delete;
    PausableClock& operator=(const PausableClock&) = delete;

    /// Running time since construction or the last restart, without the pauses. Stands still while paused.
    sf::Time getElapsedTime() const;
    /// Returns getElapsedTime() and counts from zero again. A paused clock stays paused.
    sf::Time restart();

    bool isPaused() const { return m_paused; }

    static void pauseAll();
    static void resumeAll();
    /// Every clock from zero, running: a new game starts with the same times, whatever ran before it.
    static void restartAll();

    /// Every live clock, in construction order. The clocks are not owned by the list: each enters itself
    /// when it is built and leaves when it is destroyed, the only writers.
    static std::list<PausableClock*> all;

private:
    /// This clock's place in `all`, so that leaving the list costs nothing however many clocks live.
    std::list<PausableClock*>::iterator m_listed;
    bool m_paused = false;
    sf::Time m_start;
    sf::Time m_pauseStart;
    sf::Time m_pausedTime;
};
} // namespace kb
