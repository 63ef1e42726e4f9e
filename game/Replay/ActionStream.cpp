#include "Replay/ActionStream.hpp"

#include <kobal/System/Assert.hpp>

#include <cmath>

using replaybytes::ByteReader;
using replaybytes::ByteWriter;
using replaybytes::floatBits;
using replaybytes::floatFromBits;

namespace actionstream
{
namespace
{
// The change bits of a record. The six that change most often and the gap bit fill the varint's first
// byte, so that a step in the middle of a fight is one byte and its floats.
enum Change : std::uint32_t
{
    Aim = 1u << 0,
    ThrustX = 1u << 1,
    ThrustY = 1u << 2,
    Fire = 1u << 3,
    Charge = 1u << 4,
    Lash = 1u << 5,
    Gap = 1u << 6,
    Fade = 1u << 7,
    Stance = 1u << 8,
    Pause = 1u << 9,
    ThrustAsked = 1u << 10,
    AllChanges = (1u << 11) - 1
};

// Float bits as unsigned numbers in the order of the floats they stand for (-0 just below 0), so that
// near floats have near numbers and their difference is small.
std::uint32_t ordered(float value)
{
    const std::uint32_t bits = floatBits(value);
    return (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
}

float fromOrdered(std::uint32_t number)
{
    return floatFromBits((number & 0x80000000u) ? number & 0x7FFFFFFFu : ~number);
}

bool same(float a, float b)
{
    return floatBits(a) == floatBits(b);
}

// A float of the last two steps, which predict the next: the ship, the mouse and the sticks move smoothly
// more often than not, and what the controls give with them. Differences wrap around: every float is one
// difference away from every other.
class FloatTrack
{
public:
    std::uint32_t difference(float value) const
    {
        return replaybytes::zigzag(static_cast<std::int32_t>(ordered(value) - predicted()));
    }
    float fromDifference(std::uint32_t difference) const
    {
        return fromOrdered(predicted() + static_cast<std::uint32_t>(replaybytes::unzigzag(difference)));
    }
    void step(float value)
    {
        m_before = m_last;
        m_last = ordered(value);
    }

private:
    std::uint32_t predicted() const { return m_last + (m_last - m_before); }

    std::uint32_t m_last = ordered(0.f);
    std::uint32_t m_before = ordered(0.f);
};

struct Tracks
{
    FloatTrack thrustX, thrustY, aim;

    void step(const StepActions& actions)
    {
        thrustX.step(actions.thrust.x);
        thrustY.step(actions.thrust.y);
        aim.step(actions.aim);
    }
};

// The keys give these thrusts alone; a stick anything between.
const float KnownThrusts[] = {0.f, 1.f, -1.f};
constexpr std::uint64_t FirstThrustDifference = 3;

std::uint64_t thrustCode(float value, const FloatTrack& track)
{
    for (std::uint64_t code = 0; code < FirstThrustDifference; ++code)
        if (same(value, KnownThrusts[code]))
            return code;
    return FirstThrustDifference + track.difference(value);
}

// A step as the next one starts from: presses do not carry over.
StepActions carried(StepActions actions)
{
    actions.charge = actions.lash = actions.pause = false;
    return actions;
}

std::uint32_t changesBetween(const StepActions& before, const StepActions& now)
{
    std::uint32_t changes = 0;
    const auto set = [&](bool changed, Change bit) { changes |= changed ? bit : 0u; };
    set(!same(now.thrust.x, before.thrust.x), ThrustX);
    set(!same(now.thrust.y, before.thrust.y), ThrustY);
    set(!same(now.aim, before.aim), Aim);
    set(now.fire != before.fire, Fire);
    set(now.charge, Charge);
    set(now.lash, Lash);
    set(now.fade != before.fade, Fade);
    set(now.stance != before.stance, Stance);
    set(now.thrustAsked != before.thrustAsked, ThrustAsked);
    set(now.pause, Pause);
    return changes;
}

void writeRecord(ByteWriter& out, std::uint32_t changes, std::uint32_t gap, const StepActions& now,
                 const Tracks& tracks)
{
    out.varint(changes | (gap > 0 ? Gap : 0u));
    if (gap > 0)
        out.varint(gap - 1);
    if (changes & ThrustX)
        out.varint(thrustCode(now.thrust.x, tracks.thrustX));
    if (changes & ThrustY)
        out.varint(thrustCode(now.thrust.y, tracks.thrustY));
    if (changes & Aim)
        out.varint(tracks.aim.difference(now.aim));
}

// Reads the records one by one into the steps they describe, checking each against the file and the run.
class Reader
{
public:
    Reader(ByteReader& in, std::uint32_t steps, std::vector<StepActions>& actions, std::string& problem)
        : m_in(in), m_steps(steps), m_actions(actions), m_problem(problem)
    {
    }

    bool readRecord();
    void finish() { m_actions.resize(m_steps, m_state); }

private:
    bool readStep(std::uint64_t changes);
    bool readThrust(float& value, const FloatTrack& track);
    bool readAim(float& value);
    bool readVarint(std::uint64_t& value);
    bool fail(const std::string& problem);
    std::string inStep() const { return " in step " + std::to_string(m_actions.size()); }

    ByteReader& m_in;
    std::uint32_t m_steps;
    std::vector<StepActions>& m_actions;
    std::string& m_problem;
    StepActions m_state; ///< of the last step read, its presses taken back
    Tracks m_tracks;
};

bool Reader::readRecord()
{
    std::uint64_t changes = 0, gap = 0;
    if (!readVarint(changes))
        return false;
    if (changes > AllChanges || (changes & ~std::uint64_t{Gap}) == 0)
        return fail("an unknown change" + inStep());
    if ((changes & Gap) && !readVarint(gap))
        return false;
    // The gap first alone: added to the step it could wrap around. A record right after the previous one
    // may lie beyond the run too, in a stream that has more steps than its header counts.
    const std::uint64_t skipped = (changes & Gap) ? gap + 1 : 0;
    if (gap >= m_steps || m_actions.size() + skipped >= m_steps)
        return fail("an action beyond the run's " + std::to_string(m_steps) + " steps");
    if (changes & Gap)
    {
        m_actions.resize(m_actions.size() + skipped, m_state);
        m_tracks.step(m_state); // the steps between are all alike: one is as good as all
    }
    return readStep(changes);
}

bool Reader::readStep(std::uint64_t changes)
{
    StepActions now = m_state;
    if (((changes & ThrustX) && !readThrust(now.thrust.x, m_tracks.thrustX)) ||
        ((changes & ThrustY) && !readThrust(now.thrust.y, m_tracks.thrustY)) ||
        ((changes & Aim) && !readAim(now.aim)))
        return false;
    now.fire ^= (changes & Fire) != 0;
    now.fade ^= (changes & Fade) != 0;
    now.stance ^= (changes & Stance) != 0;
    now.thrustAsked ^= (changes & ThrustAsked) != 0;
    now.charge = (changes & Charge) != 0;
    now.lash = (changes & Lash) != 0;
    now.pause = (changes & Pause) != 0;
    m_actions.push_back(now);
    m_tracks.step(now);
    m_state = carried(now);
    return true;
}

bool Reader::readThrust(float& value, const FloatTrack& track)
{
    std::uint64_t code = 0;
    if (!readVarint(code))
        return false;
    if (code > FirstThrustDifference + 0xFFFFFFFFu)
        return fail("a thrust that is no float" + inStep());
    value = code < FirstThrustDifference
                ? KnownThrusts[code]
                : track.fromDifference(static_cast<std::uint32_t>(code - FirstThrustDifference));
    // Not a number would stop the physics, and more than full thrust is what no control gives.
    if (!(std::fabs(value) <= 1.f))
        return fail("a thrust outside -1 ... 1" + inStep());
    return true;
}

bool Reader::readAim(float& value)
{
    std::uint64_t difference = 0;
    if (!readVarint(difference))
        return false;
    if (difference > 0xFFFFFFFFu)
        return fail("an aim that is no float" + inStep());
    value = m_tracks.aim.fromDifference(static_cast<std::uint32_t>(difference));
    if (!std::isfinite(value))
        return fail("an aim that is not a number" + inStep());
    return true;
}

bool Reader::readVarint(std::uint64_t& value)
{
    return m_in.varint(value) || fail("actions cut short" + inStep());
}

bool Reader::fail(const std::string& problem)
{
    m_problem = problem;
    return false;
}
} // namespace

void encode(const std::vector<StepActions>& actions, ByteWriter& out)
{
    ByteWriter records;
    std::uint64_t count = 0;
    StepActions before;
    Tracks tracks;
    std::uint32_t gap = 0;
    for (const StepActions& now : actions)
    {
        const std::uint32_t changes = changesBetween(before, now);
        if (changes != 0)
        {
            writeRecord(records, changes, gap, now, tracks);
            ++count;
            gap = 0;
        }
        else
            ++gap;
        tracks.step(now);
        before = carried(now);
    }
    out.varint(count);
    out.bytes(records.text());
}

bool decode(ByteReader& in, std::uint32_t steps, std::vector<StepActions>& actions, std::string& problem)
{
    KB_ASSERT(steps <= MaxReplaySteps, "the step count is checked before the actions are read");
    std::uint64_t records = 0;
    if (!in.varint(records))
        problem = "actions cut short";
    // Every record takes a byte at least, and a step of its own.
    else if (records > in.left())
        problem = "more actions than the file can hold";
    else if (records > steps)
        problem = "more actions than the run has steps";
    if (!problem.empty())
        return false;
    actions.clear();
    actions.reserve(steps);
    Reader reader(in, steps, actions, problem);
    for (std::uint64_t i = 0; i < records; ++i)
        if (!reader.readRecord())
            return false;
    reader.finish();
    return true;
}
} // namespace actionstream
