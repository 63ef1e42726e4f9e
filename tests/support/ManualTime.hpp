#pragma once

#include <kobal/System/TimeSource.hpp>

namespace test
{
/// Installs a time source that only moves when the test advances it; restores the real clock on exit.
class ManualTime
{
public:
    ManualTime();
    ~ManualTime();

    ManualTime(const ManualTime&) = delete;
    ManualTime& operator=(const ManualTime&) = delete;

    static void advance(sf::Time step);
    static void advanceSeconds(float seconds) { advance(sf::seconds(seconds)); }
};
} // namespace test
