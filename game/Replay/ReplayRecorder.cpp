/*
 * Collects a game's actions and digests into one replay, from begin() through record() and
 * addDigest() to finish(). The header's step count, its end and the summary are filled in only
 * when a replay is handed out.
 */
#include "Replay/ReplayRecorder.hpp"

#include "Replay/DataHash.hpp"
#include "Replay/GameVersion.hpp"

#include <kobal/System/Assert.hpp>

#include <utility>

void ReplayRecorder::begin(std::uint64_t seed, Difficulty difficulty)
{
    // Drops whatever an earlier game left, its digests included.
    m_replay = Replay();
    m_replay.header.gameVersion = gameBuild();
    m_replay.header.dataHash = datahash::current();
    m_replay.header.seed = seed;
    m_replay.header.difficulty = difficulty;
    m_recording = true;
}

bool ReplayRecorder::record(const StepActions& actions)
{
    if (!m_recording)
        return false;
    m_replay.actions.push_back(actions);
    const auto steps = static_cast<std::uint32_t>(m_replay.actions.size());
    // A day of play is all a replay holds; the game goes on unrecorded from there.
    if (steps == MaxReplaySteps)
        m_recording = false;
    // Still true on the step that reaches the limit: addDigest does not ask whether recording goes
    // on, so the last digest gets in.
    return steps % StepsPerDigest == 0;
}

void ReplayRecorder::addDigest(std::uint64_t digest)
{
    KB_ASSERT(m_replay.digests.size() + 1 == m_replay.actions.size() / StepsPerDigest,
              "one digest after every StepsPerDigest steps");
    m_replay.digests.push_back(digest);
}

Replay ReplayRecorder::snapshot(RunEnd end, const ReplaySummary& summary) const
{
    Replay replay = m_replay;
    close(replay, end, summary);
    return replay;
}

Replay ReplayRecorder::finish(RunEnd end, const ReplaySummary& summary)
{
    m_recording = false;
    close(m_replay, end, summary);
    // Moved out, so the next game needs begin() first.
    return std::move(m_replay);
}

void ReplayRecorder::close(Replay& replay, RunEnd end, const ReplaySummary& summary)
{
    replay.header.steps = static_cast<std::uint32_t>(replay.actions.size());
    replay.header.end = end;
    replay.summary = summary;
}
