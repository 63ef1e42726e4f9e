#include <kobal/System/GameTime.hpp>

namespace kb
{
long long GameTime::m_steps = 0;
// Far from zero, so that no clock ever reads a negative time.
sf::Time GameTime::m_now = sf::seconds(1000.f);

sf::Time GameTime::now()
{
    return m_now;
}

void GameTime::step(long long stepsPerSecond)
{
    const long long before = m_steps * 1000000 / stepsPerSecond;
    ++m_steps;
    advance(sf::microseconds(m_steps * 1000000 / stepsPerSecond - before));
}

void GameTime::advance(sf::Time length)
{
    m_now += length;
}
} // namespace kb
