#pragma once

#include <kobal/System/TimeSource.hpp>

namespace test
{
/// Installs a time source that only moves when the test advances it; restores the real clock on exit.
/// advance() moves game time (kb::GameTime) along, for tests that step the World themselves; a scene
/// manager's step moves game time on its own, so tests that step through it advance the wall alone.
class ManualTime
{
public:
    ManualTime();
    ~ManualTime();

    ManualTime(const ManualTime&) = delete;
    ManualTime& operator=(const ManualTime&) = delete;

    /// The wall clock and game time.
    static void advance(sf::Time step);
    static void advanceWall(sf::Time step);
    static void advanceSeconds(float seconds) { advance(sf::seconds(seconds)); }
    /// The length of simulation step `step` (counted from 1): step n ends at n / 60 s rounded down to the
    /// microsecond, so that the steps add up to exactly one second every 60.
    static sf::Time stepLength(long long step);
};
} // namespace test
