#pragma once

#include <SFML/System/Time.hpp>

namespace kb
{
/// The one source of time for every engine clock and the main loop's frame clock.
/// By default it reads the monotonic clock; tests install a manual source and advance it.
class TimeSource
{
public:
    using NowFunction = sf::Time (*)();

    /// Current time on the installed source. Only differences between two readings are meaningful.
    static sf::Time now();

    /// Replaces the source; nullptr restores the monotonic clock.
    static void install(NowFunction now);
};

/// A running stopwatch on the engine time source (the counterpart of sf::Clock).
class WallClock
{
public:
    WallClock();

    sf::Time getElapsedTime() const;
    /// Returns the elapsed time and starts counting from zero again.
    sf::Time restart();

private:
    sf::Time m_start;
};
} // namespace kb
