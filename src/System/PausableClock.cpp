/*
 * Measures time without its pauses; a static list of the live clocks, joined on construction and
 * left on destruction, lets one call pause or resume them together.
 */
#include <kobal/System/PausableClock.hpp>

namespace kb
{
std::list<PausableClock*> PausableClock::all;

PausableClock::PausableClock() : m_listed(all.insert(all.end(), this)) {}

PausableClock::~PausableClock()
{
    all.erase(m_listed);
}

sf::Time PausableClock::getElapsedTime() const
{
    const sf::Time currentPause = m_paused ? m_pauseClock.getElapsedTime() : sf::Time::Zero;
    // With 10 s on m_clock, 3 s of finished pauses and 2 s of the current one, 5 s remain.
    return m_clock.getElapsedTime() - m_pausedTime - currentPause;
}

sf::Time PausableClock::restart()
{
    const sf::Time elapsed = getElapsedTime();
    m_clock.restart();
    // A paused clock stays paused, so its current pause must restart too, or the elapsed time
    // would turn negative.
    m_pauseClock.restart();
    m_pausedTime = sf::Time::Zero;
    return elapsed;
}

void PausableClock::pauseAll()
{
    for (PausableClock* clock : all)
    {
        if (clock->m_paused)
            continue; // its current pause keeps counting
        clock->m_paused = true;
        clock->m_pauseClock.restart();
    }
}

void PausableClock::resumeAll()
{
    for (PausableClock* clock : all)
    {
        if (!clock->m_paused)
            continue;
        clock->m_paused = false;
        clock->m_pausedTime += clock->m_pauseClock.restart();
    }
}
} // namespace kb
