/*
 * Checks how pausable clocks count time across pauses, restarts and their own creation or
 * destruction during a pause. Time moves only by ManualTime's steps, so the expected seconds are
 * exact sums instead of measurements. pauseAll() and resumeAll() act on the clocks in the static
 * list PausableClock::all, which the tests share.
 */
#include "support/ManualTime.hpp"

#include <kobal/System/PausableClock.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using kb::PausableClock;
using test::ManualTime;

namespace
{
class PausableClockTest : public ::testing::Test
{
protected:
    // A test may end during a pause; clocks that outlive it must not stay stopped.
    ~PausableClockTest() override { PausableClock::resumeAll(); }

    static float seconds(const PausableClock& clock) { return clock.getElapsedTime().asSeconds(); }

    ManualTime time;
};

// Compares pointers without following them, so it may be asked about a clock already destroyed.
bool isListed(const PausableClock* clock)
{
    return std::find(PausableClock::all.begin(), PausableClock::all.end(), clock) != PausableClock::all.end();
}
} // namespace

TEST_F(PausableClockTest, StandsStillWhilePausedAndContinuesAfterResume)
{
    PausableClock clock;
    ManualTime::advanceSeconds(2.f);
    PausableClock::pauseAll();
    ManualTime::advanceSeconds(5.f);
    EXPECT_FLOAT_EQ(seconds(clock), 2.f);

    PausableClock::resumeAll();
    ManualTime::advanceSeconds(1.f);
    EXPECT_FLOAT_EQ(seconds(clock), 3.f);
}

TEST_F(PausableClockTest, PausingTwiceKeepsTheFirstPauseMeasurement)
{
    PausableClock clock;
    ManualTime::advanceSeconds(1.f);
    PausableClock::pauseAll();
    ManualTime::advanceSeconds(4.f);
    // Taking off only the last 4 of the 8 paused seconds would leave the clock at 5 instead of 1.
    PausableClock::pauseAll(); // must not restart the measurement of the pause in progress
    ManualTime::advanceSeconds(4.f);
    PausableClock::resumeAll();
    EXPECT_FLOAT_EQ(seconds(clock), 1.f);
}

TEST_F(PausableClockTest, RestartWhilePausedReturnsTimeUpToThePauseAndCountsFromZeroAfterResume)
{
    PausableClock clock;
    ManualTime::advanceSeconds(3.f);
    PausableClock::pauseAll();
    ManualTime::advanceSeconds(2.f);

    // The 2 seconds since the pause are not part of the result, and restarting does not end the
    // pause: the 7 seconds below add nothing.
    EXPECT_FLOAT_EQ(clock.restart().asSeconds(), 3.f);
    EXPECT_TRUE(clock.isPaused());
    ManualTime::advanceSeconds(7.f);
    EXPECT_FLOAT_EQ(seconds(clock), 0.f);

    PausableClock::resumeAll();
    ManualTime::advanceSeconds(0.5f);
    EXPECT_FLOAT_EQ(seconds(clock), 0.5f);
}

TEST_F(PausableClockTest, ClockCreatedDuringAPauseRunsUntilTheNextPause)
{
    PausableClock::pauseAll();
    // The pause reached only the clocks listed when it was called, so this one starts out running.
    PausableClock late;
    ManualTime::advanceSeconds(1.f);
    EXPECT_FLOAT_EQ(seconds(late), 1.f);
}

TEST_F(PausableClockTest, ListHoldsExactlyTheLiveClocksInConstructionOrder)
{
    // Other clocks may already be listed, so sizes are compared with this count and not with zero.
    const std::size_t before = PausableClock::all.size();
    auto first = std::make_unique<PausableClock>();
    auto second = std::make_unique<PausableClock>();
    ASSERT_EQ(PausableClock::all.size(), before + 2);
    EXPECT_EQ(PausableClock::all.back(), second.get());

    PausableClock::pauseAll();
    const PausableClock* const gone = first.get(); // compared by address only, never read
    // A clock has to leave the list on destruction even while paused, or the list would keep a
    // dangling pointer.
    first.reset();                                 // destroyed while paused
    EXPECT_FALSE(isListed(gone));
    EXPECT_EQ(PausableClock::all.size(), before + 1);

    ManualTime::advanceSeconds(1.f);
    PausableClock::resumeAll();
    EXPECT_FALSE(second->isPaused());
}
