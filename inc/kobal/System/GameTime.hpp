#pragma once

#include <SFML/System/Time.hpp>

namespace kb
{
/// The time of the simulation: it moves only when a step is made, by exactly that step's length, so that
/// what runs on it (every PausableClock) sees the same times however fast the frames come and however
/// many steps one frame holds. A game played again from the same input therefore reads the same clocks.
class GameTime
{
public:
    /// The time after the steps made so far. Only differences between two readings are meaningful.
    static sf::Time now();
    /// One fixed step of `stepsPerSecond`: step n ends at n / stepsPerSecond seconds rounded down to the
    /// microsecond, so that the steps add up to exactly one second every stepsPerSecond steps.
    static void step(long long stepsPerSecond);
    /// A step of a length of its own (tests that stand in for the loop).
    static void advance(sf::Time length);
    /// The fixed steps count from here, as if they were the first: whatever ran before, the n-th step
    /// after this has the same length.
    static void restartStepCount() { m_steps = 0; }

private:
    static long long m_steps;
    static sf::Time m_now;
};
} // namespace kb
