/*
 * Compares replays by value, field by field; a field added to one of the structs must be added
 * here too, or replays differing in it alone count as equal.
 */
#include "Replay/Replay.hpp"

#include "Replay/ReplayBytes.hpp"

using replaybytes::floatBits;

bool operator==(const ReplayHeader& a, const ReplayHeader& b)
{
    return a.format == b.format && a.gameVersion == b.gameVersion && a.dataHash == b.dataHash &&
           a.seed == b.seed && a.steps == b.steps && a.end == b.end && a.difficulty == b.difficulty;
}

bool operator==(const ReplaySummary& a, const ReplaySummary& b)
{
    return a.wave == b.wave && a.secondsSurvived == b.secondsSurvived &&
           a.enemiesDestroyed == b.enemiesDestroyed && a.bossesBeaten == b.bossesBeaten;
}

bool operator==(const Replay& a, const Replay& b)
{
    // The long vectors come last, compared only when header and summary match.
    return a.header == b.header && a.summary == b.summary && a.actions == b.actions && a.digests == b.digests;
}
