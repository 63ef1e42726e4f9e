/*
 * Plays made-up replays with digests chosen by each case and checks the exit code and the exact
 * line of the verdict. The replay expects 1, 2, 3 and so on, one digest a second, so the game
 * parts from it wherever a case supplies another number. The time taken is passed in as a fixed
 * half second, which keeps the speed in the line the same on every run.
 */
#include "Replay/ReplayVerdict.hpp"
#include "Replay/ReplayPlayback.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace
{
/// A replay of `steps` steps whose digests are 1, 2, 3, ...
Replay replayOf(std::uint32_t steps)
{
    Replay replay;
    replay.header.steps = steps;
    replay.actions.resize(steps);
    // Whole seconds only: 7200 steps give 120 digests, 40 steps give none.
    for (std::uint32_t second = 1; second <= steps / StepsPerDigest; ++second)
        replay.digests.push_back(second);
    return replay;
}

/// Plays `played` steps of `replay`, the game giving `digests` where they are due.
ReplayPlayback played(const Replay& replay, std::uint32_t played, const std::vector<std::uint64_t>& digests)
{
    ReplayPlayback playback(replay);
    std::size_t given = 0;
    for (std::uint32_t step = 0; step < played; ++step)
    {
        playback.next();
        // Asked after next(), since it is the step just played that makes a digest due. at()
        // throws if a case supplies too few.
        if (playback.digestDue())
            playback.check(digests.at(given++));
    }
    return playback;
}

struct Check
{
    const char* what;
    std::uint32_t steps;
    std::uint32_t played;
    std::vector<std::uint64_t> digests;
    int exitCode;
    const char* line;
};

TEST(ReplayVerdictTest, SaysWhetherAndWhereTheGamePartedFromTheReplay)
{
    // At 60 steps a second, 7200 steps are 2.0 minutes, and played in 0.5 s that makes 4.0 minutes
    // a second. 150 steps end 2.5 seconds in, hence second 3.
    const Check checks[] = {
        {"every digest agrees",
         7200,
         7200,
         {1, 2},
         0,
         "The replay plays back as it was recorded: all 120 digests agree (7200 steps, 2.0 minutes of play) "
         "in "
         "0.50 s, 4.0 simulated minutes a second."},
        {"the second digest differs",
         7200,
         7200,
         {1, 5, 3},
         1,
         "The replay parts from the game at second 2."},
        {"only the first differs", 180, 180, {9, 2, 3}, 1, "The replay parts from the game at second 1."},
        {"the game ended early",
         7200,
         150,
         {1, 2},
         1,
         "The game ended after 150 of the replay's 7200 steps: the replay parts from it in second 3."},
        {"a run shorter than a second",
         40,
         40,
         {},
         0,
         "The replay plays back as it was recorded: all 0 digests agree (40 steps, 0.0 minutes of play) in "
         "0.50 s, 0.0 simulated minutes a second."},
    };
    for (const Check& c : checks)
    {
        SCOPED_TRACE(c.what);
        // A case lists digests only as far as it needs: {1, 5, 3} is filled up with 4 to 120.
        std::vector<std::uint64_t> digests = c.digests;
        // The game agrees with every digest the case does not name.
        for (std::uint64_t second = digests.size() + 1; second <= c.steps / StepsPerDigest; ++second)
            digests.push_back(second);
        const ReplayPlayback playback = played(replayOf(c.steps), c.played, digests);
        const ReplayVerdict verdict = judgeReplay(playback, 0.5);
        EXPECT_EQ(verdict.exitCode, c.exitCode);
        EXPECT_EQ(verdict.line, c.line);
    }
}
} // namespace
