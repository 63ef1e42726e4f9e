/*
 * Tallies one run between begin() and end(): steps and kills add up until the first step with the
 * player dead, and figures() can still read the totals afterwards.
 */
#include "Runs/RunTally.hpp"

#include <kobal/System/SceneManager.hpp>

#include <cmath>

void RunTally::begin()
{
    *this = RunTally();
    m_underWay = true;
}

void RunTally::countStep(int wave, bool playerAlive)
{
    if (!counting())
        return;
    if (!playerAlive)
    {
        // This step adds neither time nor wave, and only begin() lifts the stop.
        m_stopped = true;
        return;
    }
    ++m_steps;
    m_wave = wave;
}

void RunTally::countKill(bool boss)
{
    if (!counting())
        return;
    ++m_destroyed;
    if (boss)
        ++m_bosses;
}

bool RunTally::end()
{
    const bool wasUnderWay = m_underWay;
    m_underWay = false;
    return wasUnderWay;
}

RunFigures RunTally::figures() const
{
    // Steps, not a clock: the same run replayed gives the same time, whatever the frame rate was.
    const long long stepsPerSecond = std::lround(1.f / kb::SceneManager::timeStep);
    RunFigures figures;
    figures.wave = m_wave;
    // Whole division drops the unfinished second: at 60 steps a second, 119 steps give 1.
    figures.seconds = static_cast<int>(m_steps / stepsPerSecond);
    figures.destroyed = m_destroyed;
    figures.bosses = m_bosses;
    return figures;
}
