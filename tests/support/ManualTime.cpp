#include "support/ManualTime.hpp"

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
    manualNow += step;
}
} // namespace test
