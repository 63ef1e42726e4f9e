#pragma once

#include <kobal/System/TimeSource.hpp>

#include <list>

namespace kb
{
/// The clock of everything that runs on game time. Every live clock is listed in PausableClock::all,
/// so pausing the game stops them all at once; there is no way to pause a single clock.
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

    /// Every live clock, in construction order. The clocks are not owned by the list.
    static std::list<PausableClock*> all;

private:
    /// This clock's place in `all`, so that leaving the list costs nothing however many clocks live.
    std::list<PausableClock*>::iterator m_listed;
    bool m_paused = false;
    WallClock m_clock;
    WallClock m_pauseClock;
    sf::Time m_pausedTime;
};
} // namespace kb
