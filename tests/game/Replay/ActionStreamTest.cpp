/*
 * Tests how a run's StepActions are written to bytes by actionstream::encode() and read back by
 * decode(). A stream holds records of changes and no step count of its own, so decode() is told
 * how many steps to fill. stream() builds action lists from a rule per step; one suite sends them
 * both ways and compares, another feeds decode() damaged bytes and expects its exact complaint,
 * and a plain test bounds the encoded size.
 */
#include "support/ActionStreams.hpp"

#include "Replay/ActionStream.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <limits>
#include <ostream>

using replaybytes::ByteReader;
using replaybytes::ByteWriter;

namespace
{
::testing::AssertionResult sameActions(const std::vector<StepActions>& a, const std::vector<StepActions>& b)
{
    if (a.size() != b.size())
        return ::testing::AssertionFailure() << a.size() << " steps against " << b.size();
    for (std::size_t step = 0; step < a.size(); ++step)
        if (a[step] != b[step])
            return ::testing::AssertionFailure()
                   << "step " << step << ": aim " << a[step].aim << " against " << b[step].aim << ", thrust "
                   << a[step].thrust.x << ", " << a[step].thrust.y << " against " << b[step].thrust.x << ", "
                   << b[step].thrust.y;
    return ::testing::AssertionSuccess();
}

std::string encoded(const std::vector<StepActions>& actions)
{
    ByteWriter out;
    actionstream::encode(actions, out);
    return out.text();
}

// The steps of a stream: `steps` default steps, `change` sets what differs in some of them.
std::vector<StepActions> stream(std::uint32_t steps,
                                const std::function<void(std::uint32_t, StepActions&)>& change)
{
    std::vector<StepActions> actions(steps);
    for (std::uint32_t step = 0; step < steps; ++step)
    {
        if (step > 0)
        {
            // Aim, thrust and held buttons carry on from the step before, while charge, lash and
            // pause are presses that last one step. So `a.aim += 1.f` in a rule adds to the last
            // aim, and a press has to be set again in each step that has it.
            actions[step] = actions[step - 1];
            actions[step].charge = actions[step].lash = actions[step].pause = false;
        }
        change(step, actions[step]);
    }
    return actions;
}

// The smallest float above 0, lost if anything on the way flushes denormals to zero.
const float Tiny = std::numeric_limits<float>::denorm_min();

struct StreamCase
{
    const char* name;
    std::vector<StepActions> actions;
};

std::ostream& operator<<(std::ostream& out, const StreamCase& c)
{
    return out << c.name;
}

std::vector<StreamCase> streamCases()
{
    return {
        {"NothingEver", std::vector<StepActions>(500)},
        {"EverythingInTheFirstStepAlone",
         stream(3,
                [](std::uint32_t step, StepActions& a)
                {
                    // Steps 1 and 2 keep the aim, thrust and held buttons but drop the three
                    // presses, so step 1 is a change as well.
                    if (step == 0)
                        a = {{0.5f, -1.f}, true, 2.f, true, true, true, true, true, true};
                })},
        {"NegativeZeros", stream(40,
                                 [](std::uint32_t step, StepActions& a)
                                 {
                                     // 0.f == -0.f is true, so an encoder that compared values
                                     // would miss these changes; they are in the sign bit alone.
                                     a.thrust = {step % 2 ? -0.f : 0.f, step % 3 ? 0.f : -0.f};
                                     a.aim = step % 4 ? -0.f : 0.f;
                                 })},
        {"PressesInARowAndAlone", stream(60,
                                         [](std::uint32_t step, StepActions& a)
                                         {
                                             // Charge is pressed anew in steps 10 to 13 and must
                                             // come back as four presses, not as one; pause falls
                                             // in the very last step.
                                             a.charge = step >= 10 && step < 14;
                                             a.lash = step % 7 == 0;
                                             a.pause = step == 59;
                                         })},
        {"HeldButtonsToggling", stream(60,
                                       [](std::uint32_t step, StepActions& a)
                                       {
                                           a.fire = step % 2 == 1;
                                           a.fade = step % 3 == 1;
                                           a.stance = step >= 30;
                                       })},
        {"FarJumpsOfEveryFloat", stream(24,
                                        [](std::uint32_t step, StepActions& a)
                                        {
                                            const float aims[] = {3.1415925f, -3.1415925f, Tiny,    -Tiny,
                                                                  FLT_MAX,    -FLT_MAX,    FLT_MIN, 1e-30f};
                                            const float thrusts[] = {1.f,  -1.f, 0.99999994f, -Tiny,
                                                                     Tiny, 0.f,  0.3f,        -0.7f};
                                            a.aim = aims[step % 8];
                                            // Step times 5, modulo 8, visits all eight values in
                                            // another order (0, 5, 2, 7, 4, 1, 6, 3), so x and y
                                            // take different jumps: step 1 has -1 and 0.
                                            a.thrust = {thrusts[step % 8], thrusts[(step * 5) % 8]};
                                        })},
        {"LongGaps", stream(200000,
                            [](std::uint32_t step, StepActions& a)
                            {
                                // The aim goes 1, 2, 3, 4 with gaps of up to 131070 steps between
                                // changes. Step 199999 has no change of its own, so decode() has
                                // to fill it from the step before.
                                if (step == 0 || step == 1 || step == 131071 || step == 199998)
                                    a.aim += 1.f;
                            })},
        {"ChangeInTheLastStep",
         stream(1000, [](std::uint32_t step, StepActions& a) { a.fire = step == 999; })},
        {"BusyMousePlayer", test::busyMouseRun(6 * 3600, 7)},
        {"BusyPadPlayer", test::busyPadRun(6 * 3600, 7)},
    };
}

class ActionStreamTest : public ::testing::TestWithParam<StreamCase>
{
};

TEST_P(ActionStreamTest, ReadsBackBitForBit)
{
    const std::vector<StepActions>& actions = GetParam().actions;
    const std::string bytes = encoded(actions);
    ByteReader in(bytes);
    std::vector<StepActions> read(3); // what it held before goes
    std::string problem;
    ASSERT_TRUE(actionstream::decode(in, static_cast<std::uint32_t>(actions.size()), read, problem))
        << problem;
    EXPECT_TRUE(sameActions(read, actions));
    // Nothing may be left over: whatever follows a stream would be read from where decode() stops.
    EXPECT_EQ(in.left(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Streams, ActionStreamTest, ::testing::ValuesIn(streamCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Steps that change nothing cost nothing: a stream is as long as its changes, not its steps.
TEST(ActionStream, StoresOnlyTheStepsThatChange)
{
    EXPECT_EQ(encoded(std::vector<StepActions>(100000)).size(), 1u) << "a record count of 0";
    const auto heldFromTheMiddle =
        stream(100000, [](std::uint32_t step, StepActions& a) { a.fire = step >= 50000; });
    // One byte for the count, one for the change bits and three for the gap: a varint holds 7 bits
    // a byte, and 50000 lies between 2^14 and 2^21.
    EXPECT_LE(encoded(heldFromTheMiddle).size(), 5u);
    const auto keys =
        stream(600, [](std::uint32_t step, StepActions& a) { a.thrust.x = step % 20 < 10 ? 1.f : -1.f; });
    EXPECT_LE(encoded(keys).size(), 1 + 60 * 3u) << "a key's change is its change bits, its gap and one byte";
}

struct DamagedStream
{
    const char* name;
    std::string bytes;
    // The run length told to decode(), which may be shorter than the stream: ActionBeyondTheSteps
    // has its change in step 70 but a run of 50.
    std::uint32_t steps;
    const char* problem;
};

std::ostream& operator<<(std::ostream& out, const DamagedStream& c)
{
    return out << c.name;
}

// encode() writes NaN and infinity like other floats, so the refusal has to come from decode().
// The step after atStep goes back to 0.5, which puts a good record behind the bad one.
std::string withAim(float aim, std::uint32_t atStep)
{
    return encoded(
        stream(atStep + 2, [&](std::uint32_t step, StepActions& a) { a.aim = step == atStep ? aim : 0.5f; }));
}

std::string withThrustX(float thrust, std::uint32_t atStep)
{
    return encoded(stream(atStep + 1, [&](std::uint32_t step, StepActions& a)
                          { a.thrust.x = step == atStep ? thrust : 0.25f; }));
}

// Writes bare numbers, for streams that encode() would not make. The record count comes first,
// then each record's change bits, where 64 says that a gap follows: {1, 8 | 64, 200} is one record
// with a gap of 200.
std::string varints(std::initializer_list<std::uint64_t> numbers)
{
    ByteWriter out;
    for (const std::uint64_t number : numbers)
        out.varint(number);
    return out.text();
}

class DamagedStreamTest : public ::testing::TestWithParam<DamagedStream>
{
};

// A file's actions are checked as they are read: what would stop the game or lies outside the run is
// refused, with the step it is in.
TEST_P(DamagedStreamTest, IsRefusedWithWhatIsWrong)
{
    ByteReader in(GetParam().bytes);
    std::vector<StepActions> read;
    std::string problem;
    EXPECT_FALSE(actionstream::decode(in, GetParam().steps, read, problem));
    EXPECT_EQ(problem, GetParam().problem);
    // Even a refused stream must not grow the list past the run, whatever count it claims.
    EXPECT_LE(read.size(), GetParam().steps);
}

// The expected texts also fix the order of checks. A count of 2^40 is refused for the bytes left
// before it is held against the 100 steps; a count of 3 with three bytes behind it passes that and
// fails against 2 steps. A gap of ~0 must not wrap round to a step inside the run. 1 << 33 does
// not fit a float's 32 bits, and 1.0000001f is the next float above 1.
INSTANTIATE_TEST_SUITE_P(
    Streams, DamagedStreamTest,
    ::testing::Values(
        DamagedStream{"NoCount", "", 10, "actions cut short"},
        DamagedStream{"HugeCount", varints({1ull << 40, 1, 1}), 100, "more actions than the file can hold"},
        DamagedStream{"MoreRecordsThanSteps", varints({3, 8, 8, 8}), 2,
                      "more actions than the run has steps"},
        DamagedStream{"CutShortInARecord", varints({2, 8, 8 | 64}), 100, "actions cut short in step 1"},
        DamagedStream{"CutShortBeforeTheAim", varints({1, 1}), 100, "actions cut short in step 0"},
        DamagedStream{"UnknownChange", varints({1, 1 << 11}), 100, "an unknown change in step 0"},
        DamagedStream{"AGapAlone", varints({1, 1 << 6, 0}), 100, "an unknown change in step 0"},
        DamagedStream{"ActionBeyondTheSteps", withAim(1.f, 70), 50, "an action beyond the run's 50 steps"},
        DamagedStream{"GapBeyondTheSteps", varints({1, 8 | 64, 200}), 100,
                      "an action beyond the run's 100 steps"},
        DamagedStream{"GapBeyondAnyNumber", varints({1, 8 | 64, ~0ull}), 100,
                      "an action beyond the run's 100 steps"},
        DamagedStream{"AimNotANumber", withAim(std::numeric_limits<float>::quiet_NaN(), 5), 7,
                      "an aim that is not a number in step 5"},
        DamagedStream{"AimInfinite", withAim(-std::numeric_limits<float>::infinity(), 3), 5,
                      "an aim that is not a number in step 3"},
        DamagedStream{"AimBeyondAnyFloat", varints({1, 1, 1ull << 33}), 5,
                      "an aim that is no float in step 0"},
        DamagedStream{"ThrustBeyondFull", withThrustX(1.0000001f, 4), 5,
                      "a thrust outside -1 ... 1 in step 4"},
        DamagedStream{"ThrustNotANumber", withThrustX(std::numeric_limits<float>::quiet_NaN(), 2), 3,
                      "a thrust outside -1 ... 1 in step 2"},
        DamagedStream{"ThrustBeyondAnyFloat", varints({1, 2, 1ull << 33}), 5,
                      "a thrust that is no float in step 0"}),
    [](const auto& info) { return std::string(info.param.name); });
} // namespace
