/*
 * Tests a stopped playback for a differing digest first, then for an early end, and reports
 * agreement only when neither is found.
 */
#include "Replay/ReplayVerdict.hpp"

#include <cstdio>

ReplayVerdict judgeReplay(const ReplayPlayback& playback, double seconds)
{
    const std::uint32_t steps = playback.replay().header.steps;
    const auto digests = static_cast<std::uint32_t>(playback.replay().digests.size());
    if (playback.firstDifferentSecond() != 0)
        return {1, "The replay parts from the game at second " +
                       std::to_string(playback.firstDifferentSecond()) + "."};
    // Too few checked digests fail the replay even when its steps were all played. The + 1 counts
    // seconds from 1: a game that ends before StepsPerDigest steps parted in second 1.
    if (playback.played() < steps || playback.checkedDigests() < digests)
        return {1, "The game ended after " + std::to_string(playback.played()) + " of the replay's " +
                       std::to_string(steps) + " steps: the replay parts from it in second " +
                       std::to_string(playback.played() / StepsPerDigest + 1) + "."};
    const double minutes = steps / (60.0 * StepsPerDigest);
    char line[256];
    // A check timed at 0 s prints a speed of 0.0 instead of dividing by zero.
    std::snprintf(line, sizeof line,
                  "The replay plays back as it was recorded: all %u digests agree (%u steps, %.1f minutes of "
                  "play) in %.2f s, %.1f simulated minutes a second.",
                  static_cast<unsigned>(digests), static_cast<unsigned>(steps), minutes, seconds,
                  seconds > 0.0 ? minutes / seconds : 0.0);
    return {0, line};
}
