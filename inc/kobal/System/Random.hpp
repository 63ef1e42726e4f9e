#pragma once

namespace kb
{
/// A uniformly distributed float in [begin, end]. begin > end is a programming error.
/// The game's own generator: everything a step decides draws from it, and nothing else may, so that the
/// same seed and the same input replay the same game.
float random(float begin, float end);
/// A uniformly distributed integer in [begin, end], both ends included. begin > end is a programming error.
int random(int begin, int end);

/// The same from a generator of its own, for what is only seen or heard (particles, the screen's shake
/// and flicker): those draw as often as frames and effects happen to need, which must never change the
/// game's numbers.
float effectRandom(float begin, float end);
int effectRandom(int begin, int end);

/// Makes the following numbers of both generators repeatable (the asteroid belt, tests).
void reseedRandom(unsigned seed);
/// Seeds both from the calendar time, so that every run differs; done once when the process starts.
void reseedRandomFromTime();
} // namespace kb
