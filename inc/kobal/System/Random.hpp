#pragma once

namespace kb
{
/// A uniformly distributed float in [begin, end]. begin > end is a programming error.
float random(float begin, float end);
/// A uniformly distributed integer in [begin, end], both ends included. begin > end is a programming error.
int random(int begin, int end);

/// Makes the following numbers repeatable (the asteroid belt, tests).
void reseedRandom(unsigned seed);
/// Seeds from the calendar time, so that every run differs; done once when the process starts.
void reseedRandomFromTime();
} // namespace kb
