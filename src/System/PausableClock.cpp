/*
 * Measures game time minus pauses. Each clock joins a shared list when constructed and leaves it
 * when destroyed, so the static calls reach every living clock.
 */
#include <kobal/System/PausableClock.hpp>

#include <kobal/System/GameTime.hpp>

namespace kb
{
std::list<PausableClock*> PausableClock::all;

PausableClock::PausableClock() : m_listed(all.insert(all.end(), this)), m_start(GameTime::now()) {}

PausableClock::~PausableClock()
{
    // A list iterator stays valid while other clocks come and go.
    all.erase(m_listed);
}

sf::Time PausableClock::getElapsedTime() const
{
    const sf::Time now = GameTime::now();
    const sf::Time currentPause = m_paused ? now - m_pauseStart : sf::Time::Zero;
    // Started at 10 s and paused at 14 s, a clock read at 20 s gives 20 - 10 - 0 - 6 = 4 s.
    return now - m_start - m_pausedTime - currentPause;
}

sf::Time PausableClock::restart()
{
    const sf::Time elapsed = getElapsedTime();
    // With the old pause start, a clock restarted while paused would read negative.
    m_start = m_pauseStart = GameTime::now();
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
        clock->m_pauseStart = GameTime::now();
    }
}

void PausableClock::resumeAll()
{
    for (PausableClock* clock : all)
    {
        if (!clock->m_paused)
            continue;
        clock->m_paused = false;
        clock->m_pausedTime += GameTime::now() - clock->m_pauseStart;
    }
}
void PausableClock::restartAll()
{
    for (PausableClock* clock : all)
    {
        // The pause need not be added up, as restart zeroes the paused time.
        clock->m_paused = false;
        clock->restart();
    }
}
} // namespace kb
