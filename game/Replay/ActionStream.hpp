#pragma once

#include "Replay/Replay.hpp"
#include "Replay/ReplayBytes.hpp"

#include <string>
#include <vector>

/// The actions of a replay as the file stores them: only the steps where something changed. Most steps
/// change nothing but the aim, which follows the mouse and the ship: such a step takes one byte and the
/// aim's change.
///
/// The stream is a varint count of records, then the records in step order. A record is
/// - a varint of change bits (ActionStream.cpp), with a bit that says a gap follows;
/// - the gap, when the bit says so: the steps since the previous record that change nothing, less one;
/// - the thrust along x, then along y, when changed: a varint code, 0, 1 and 2 for 0, 1 and -1 (the keys
///   give nothing else), else 3 + the zigzag difference from the step before of the float's ordered bits;
/// - the aim, when changed: the zigzag difference of its ordered bits from their straight continuation of
///   the two steps before. Floats are never rounded: what is stored is exactly what the controls gave.
/// Held buttons (fire, fade, stance) store a bit when they change; presses (charge, lash, pause) a bit in
/// every step they are pressed, since they last one step and need no record for their release.
namespace actionstream
{
void encode(const std::vector<StepActions>& actions, replaybytes::ByteWriter& out);

/// Reads the actions of `steps` steps (at most MaxReplaySteps) into `actions`, replacing what it held.
/// False, with what is wrong in `problem` (a few words), when the stream runs past the end of `in`, names
/// a step beyond `steps` or holds a thrust outside -1 ... 1 or an aim that is not a number.
bool decode(replaybytes::ByteReader& in, std::uint32_t steps, std::vector<StepActions>& actions,
            std::string& problem);
} // namespace actionstream
