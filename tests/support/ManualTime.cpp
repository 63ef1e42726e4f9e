#include "support/ManualTime.hpp"

#include <kobal/System/GameTime.hpp>

namespace test
{
namespace
{
// Starts far from zero so that no clock ever sees a negative reading.
sf::Time manualNow = sf::seconds(1000.f);

sf::Time readManualNow()
{
    return manualNow;
}
} // namespace

ManualTime::ManualTime()
{
    kb::TimeSource::install(&readManualNow);
}

ManualTime::~ManualTime()
{
    kb::TimeSource::install(nullptr);
}

void ManualTime::advance(sf::Time step)
{
    advanceWall(step);
    kb::GameTime::advance(step);
}

void ManualTime::advanceWall(sf::Time step)
{
    manualNow += step;
}

sf::Time ManualTime::stepLength(long long step)
{
    return sf::microseconds(step * 1000000 / 60) - sf::microseconds((step - 1) * 1000000 / 60);
}
} // namespace test
