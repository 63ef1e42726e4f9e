/*
 * Supplies time through one replaceable function that every WallClock reads, so installing another
 * drives them all; null restores the steady clock.
 */
#include <kobal/System/TimeSource.hpp>

#include <chrono>

namespace kb
{
namespace
{
sf::Time monotonicNow()
{
    const auto sinceEpoch = std::chrono::steady_clock::now().time_since_epoch();
    return sf::microseconds(std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count());
}

TimeSource::NowFunction installedNow = &monotonicNow;
} // namespace

sf::Time TimeSource::now()
{
    return installedNow();
}

void TimeSource::install(NowFunction now)
{
    installedNow = now ? now : &monotonicNow;
}

WallClock::WallClock() : m_start(TimeSource::now()) {}

sf::Time WallClock::getElapsedTime() const
{
    return TimeSource::now() - m_start;
}

sf::Time WallClock::restart()
{
    // A single reading serves as both end and new start, so no time is lost between laps.
    const sf::Time now = TimeSource::now();
    const sf::Time elapsed = now - m_start;
    m_start = now;
    return elapsed;
}
} // namespace kb
