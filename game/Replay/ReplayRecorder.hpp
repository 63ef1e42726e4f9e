#pragma once

#include "Replay/Replay.hpp"

#include <cstdint>

/// Records the game under way, step by step. A step is recorded once the next one begins, when the state it
/// led to can be digested; so the step in which a game ends (its ship's last wait, a Retire, the window
/// closed) is left out, and a replay ends where the game was still whole.
class ReplayRecorder
{
public:
    /// A new game, played from `seed` in `difficulty`.
    void begin(std::uint64_t seed, Difficulty difficulty);
    /// The actions of the step that just ended. True when the game's digest is due now (after every
    /// StepsPerDigest steps): the caller hands it to addDigest before the next step.
    bool record(const StepActions& actions);
    void addDigest(std::uint64_t digest);
    /// Between begin() and finish(), and not yet at MaxReplaySteps.
    bool recording() const { return m_recording; }
    /// The game recorded so far, as if it ended now; recording goes on.
    Replay snapshot(RunEnd end, const ReplaySummary& summary) const;
    /// The recorded game; recording stops.
    Replay finish(RunEnd end, const ReplaySummary& summary);

private:
    static void close(Replay& replay, RunEnd end, const ReplaySummary& summary);

    Replay m_replay;
    bool m_recording = false;
};
