/*
 * Hands out the recorded steps in order; after each next() the caller asks digestDue() and, when
 * it is true, calls check() once.
 */
#include "Replay/ReplayPlayback.hpp"

#include <kobal/System/Assert.hpp>

const StepActions& ReplayPlayback::next()
{
    KB_ASSERT(!finished(), "a finished replay has no next step");
    return m_replay.actions[m_next++];
}

bool ReplayPlayback::digestDue() const
{
    const std::size_t due = m_next / StepsPerDigest;
    return m_next > 0 && m_next % StepsPerDigest == 0 && m_checked < due && due <= m_replay.digests.size();
}

void ReplayPlayback::check(std::uint64_t digest)
{
    KB_ASSERT(digestDue(), "digests are checked when they are due");
    const std::uint64_t recorded = m_replay.digests[m_checked];
    // Counted before the comparison, so the first digest is second 1 and 0 can mean no difference.
    ++m_checked;
    if (digest != recorded && m_firstDifference == 0)
        m_firstDifference = m_checked;
}
