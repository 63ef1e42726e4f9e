#pragma once

#include "Replay/Replay.hpp"

#include <cstdint>
#include <utility>

/// Feeds a recorded game back to the game, step by step, and checks the game's digests against the
/// recorded ones on the way.
class ReplayPlayback
{
public:
    ReplayPlayback() = default;
    explicit ReplayPlayback(Replay replay) : m_replay(std::move(replay)) {}

    /// Every recorded step has been played.
    bool finished() const { return m_next >= m_replay.actions.size(); }
    /// The actions of the next step. Not when finished().
    const StepActions& next();
    /// Steps played so far.
    std::uint32_t played() const { return static_cast<std::uint32_t>(m_next); }
    /// True when a digest is due after the steps played so far: the caller passes the game's to check().
    bool digestDue() const;
    /// Compares the game's digest with the recorded one that is due. The first that differs is kept.
    void check(std::uint64_t digest);

    /// Digests compared so far, and the first second whose digest differed (0: none differed yet).
    std::uint32_t checkedDigests() const { return m_checked; }
    std::uint32_t firstDifferentSecond() const { return m_firstDifference; }
    const Replay& replay() const { return m_replay; }

private:
    Replay m_replay;
    std::size_t m_next = 0;
    std::uint32_t m_checked = 0;
    std::uint32_t m_firstDifference = 0;
};
