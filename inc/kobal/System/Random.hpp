#pragma once

namespace kb
{
/// A uniformly distributed float in [begin, end]. begin > end is a programming error.
/// The game's own generator: everything a step decides draws from it, and nothing else may, so that the
/// same seed and the same input replay the same game.
float random(float begin, float end);
/// A uniformly distributed integer in [begin, end], both ends included. begin > end is a programming error.
int random(int begin, int end);

/// The same from a generator of its own, for what draws as often as frames happen to need: the particle
/// systems' emission (their distributions), the screen's shake and flicker. Those must never change the
/// game's numbers. Effects that a step starts (the sparks of a hit, an explosion's size and sound) draw
/// from the game's generator although they are only seen or heard: a step starts them alike however
/// often the game is drawn, and every recorded game depends on those draws.
float effectRandom(float begin, float end);
int effectRandom(int begin, int end);

/// Makes the following numbers of both generators repeatable (the asteroid belt, tests).
void reseedRandom(unsigned seed);
/// Seeds both from the calendar time, so that every run differs; done once when the process starts.
void reseedRandomFromTime();
} // namespace kb
