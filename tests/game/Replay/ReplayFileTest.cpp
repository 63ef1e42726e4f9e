/*
 * Checks that a replay survives being encoded, saved, loaded and decoded, and that damaged,
 * foreign or unreadable files are refused with the exact line the player sees. The builders at the
 * top make whole replays for encodeReplay, or raw bodies that `sealed` wraps with a matching size
 * and checksum, so a wrong value inside gets past those two checks and reaches the one meant for
 * it. Decoding tests work on strings in memory; those on ReplayFileTest go through a temporary
 * folder and also look at what was reported. The last tests compare a replay's header with the
 * game that would play it.
 */
#include "support/ActionStreams.hpp"
#include "support/Process.hpp"
#include "support/Reports.hpp"
#include "support/TempFolder.hpp"

#include "Replay/ActionStream.hpp"
#include "Replay/DataHash.hpp"
#include "Replay/ReplayBytes.hpp"
#include "Replay/ReplayFile.hpp"

#include <kobal/System/Hash64.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <ostream>
#include <regex>

using replaybytes::ByteWriter;

namespace
{
// A short run with a bit of everything a replay holds: key and stick thrust, -0, presses, gaps. Its floats
// come from plain arithmetic, which gives the same bits on every platform.
Replay sampleReplay()
{
    // The fixture files of both formats are compared with this run, so changing a value here fails
    // ReadsEveryFormatAsItWasAndWritesTheLastAsItWas until the fixtures hold the same run.
    Replay replay;
    replay.header = {ReplayFormat,          "0.1", 0x0123456789ABCDEFull,
                     0xFEDCBA9876543210ull, 150,   RunEnd::LeftGame};
    replay.summary = {3, 2, 17, 1};
    replay.actions.resize(150);
    for (std::uint32_t step = 0; step < 150; ++step)
    {
        StepActions& a = replay.actions[step];
        // Steps 0 to 39 hold 1 and steps 40 to 79 hold -0. From step 80 the value climbs in
        // sixteenths, which a float holds exactly: step 80 gives -0.5, step 95 gives 0.4375, and
        // step 96 starts again at -0.5.
        a.thrust.x = step < 40 ? 1.f : step < 80 ? -0.f : 0.0625f * static_cast<float>(step % 16) - 0.5f;
        a.thrust.y = step % 30 < 10 ? -1.f : 0.f;
        // The aim stands still from step 100 to 119 and moves in every other step, so the stream
        // has both a gap and a change at every step. The last step, 149, gives about 3.109, still
        // below pi.
        a.aim = step >= 100 && step < 120 ? 2.5f : -3.f + 0.041f * static_cast<float>(step);
        a.fire = step % 50 < 35;
        a.charge = step == 20 || step == 21;
        a.lash = step == 60;
        a.fade = step >= 90 && step < 110;
        a.stance = step >= 130;
        // The pause falls in the very last step, where an encoder that stops one step early would
        // lose it.
        a.pause = step == 149;
    }
    // 150 steps complete two digests; the 30 steps after the second have none.
    replay.digests = {0x1111222233334444ull, 0x9999AAAABBBBCCCCull};
    return replay;
}

std::vector<std::uint64_t> someDigests(std::uint32_t steps)
{
    // The division rounds down: a digest stands for a complete stretch of StepsPerDigest steps,
    // and a remainder at the end gets none.
    std::vector<std::uint64_t> digests(steps / StepsPerDigest);
    // Hashing the index makes the digests differ from one another, so two that change places are
    // noticed.
    for (std::size_t i = 0; i < digests.size(); ++i)
        digests[i] = kb::Hash64().addNumber(i).value();
    return digests;
}

Replay busyReplay(std::uint32_t minutes, bool pad)
{
    // This comes to one digest for each second of play: 30 minutes give 1800 digests.
    const std::uint32_t steps = minutes * 60 * StepsPerDigest;
    Replay replay;
    replay.header = {ReplayFormat, "12.34", ~0ull, 1, steps, RunEnd::ShipDestroyed};
    // ~0u is the largest number the format takes in a summary; the table of damaged files has 1 <<
    // 32 refused.
    replay.summary = {~0u, minutes * 60, 4000, 9};
    replay.actions = pad ? test::busyPadRun(steps, 3) : test::busyMouseRun(steps, 3);
    replay.digests = someDigests(steps);
    return replay;
}

::testing::AssertionResult same(const Replay& a, const Replay& b)
{
    // The comparison goes from the whole to the detail, so that a failure names the first part
    // that differs instead of printing thousands of steps.
    if (!(a.header == b.header) || !(a.summary == b.summary))
        return ::testing::AssertionFailure() << "the header or the summary differs";
    if (a.digests != b.digests)
        return ::testing::AssertionFailure() << "the digests differ";
    // The sizes must be equal before the loop below, which indexes both vectors with the same
    // step.
    if (a.actions.size() != b.actions.size())
        return ::testing::AssertionFailure() << a.actions.size() << " steps against " << b.actions.size();
    for (std::size_t step = 0; step < a.actions.size(); ++step)
        if (a.actions[step] != b.actions[step])
            return ::testing::AssertionFailure() << "the actions of step " << step << " differ";
    return ::testing::AssertionSuccess();
}

// A file of the current format around `body`, with a right size and checksum: what a writer that made
// wrong contents would leave.
std::string sealed(const std::string& body)
{
    // The size written covers the whole file, including the checksum that is not there yet: 16
    // bytes of magic, 2 of format, 4 of size, the body and 8 of checksum. The default Body has 44
    // bytes, which makes a file of 74. The checksum has to come last, as it is taken over all that
    // precedes it.
    ByteWriter out;
    out.bytes(std::string_view("ORVANE-REPLAY\r\n\x1a", 16));
    out.fixed(ReplayFormat, 2);
    out.fixed(16 + 2 + 4 + body.size() + 8, 4);
    out.bytes(body);
    out.fixed(kb::hash64(out.text()), 8);
    return out.text();
}

// The parts of a body, each as raw as a damaged file may have it.
struct Body
{
    // Written as it stands, whatever the length of `version`, so that a case can announce more
    // bytes than follow.
    std::uint64_t versionSize = 3;
    std::string version = "0.1";
    // Goes with `digests` below: 120 steps need two of them. A case that changes one without the
    // other makes a body whose digests do not fit.
    std::uint64_t steps = 120;
    std::uint64_t end = 0;
    // 1 is read back as Gentle; 2 is the first value refused.
    std::uint64_t difficulty = 1;
    std::uint64_t wave = 10;
    // Built by count, because a std::string made from the literal "\0" would end at its first
    // character and be empty.
    std::string actions = std::string(1, '\0'); // no records
    std::string afterActions;
    std::size_t digests = 2;

    // Writes the parts in the order the decoder expects them and checks nothing. The fixed 7 and 8
    // are the data hash and the seed, the numbers after `wave` complete the summary, and the
    // digests are simply 0, 1 and so on; the test of the file written by hand looks for these
    // values.
    std::string bytes() const
    {
        ByteWriter out;
        out.varint(versionSize);
        out.bytes(version);
        out.fixed(7, 8);
        out.fixed(8, 8);
        out.varint(steps);
        out.fixed(end, 1);
        out.fixed(difficulty, 1);
        for (const std::uint64_t number : {wave, std::uint64_t{11}, std::uint64_t{12}, std::uint64_t{13}})
            out.varint(number);
        out.bytes(actions);
        out.bytes(afterActions);
        for (std::size_t i = 0; i < digests; ++i)
            out.fixed(i, 8);
        return out.text();
    }
};

// Each call starts from a new, valid Body, so a case holds just the fault that `change` puts in
// and cannot pass it on to the next.
Body with(const std::function<void(Body&)>& change)
{
    Body body;
    change(body);
    return body;
}

// One row of the table. `name` becomes part of the test's name, so it must be unique and made of
// letters and digits; `reason` is compared in full, not searched for.
struct DamagedFile
{
    const char* name;
    std::string bytes;
    std::string reason;
    bool headerTells = true; ///< reading the header alone refuses it too
};

// googletest prints a parameter through this operator when it finds one in the type's namespace;
// the name is readable where the file's raw bytes are not.
std::ostream& operator<<(std::ostream& out, const DamagedFile& c)
{
    return out << c.name;
}

// Works on a copy, so `good` stays whole for the next case, and leaves the old checksum in place.
// `at` must lie inside the string.
std::string changed(std::string bytes, std::size_t at, char value)
{
    bytes[at] = value;
    return bytes;
}

// The actions of a run of `steps` steps whose last three change the fire button, as the file stores them.
std::string streamEndingBusy(std::uint32_t steps)
{
    std::vector<StepActions> actions(steps);
    // Needs at least three steps. With 122 the changes fall in steps 119, 120 and 121: the first
    // is the last step of a 120-step run, the other two lie past it.
    actions[steps - 3].fire = actions[steps - 1].fire = true; // pressed, released, pressed
    ByteWriter out;
    actionstream::encode(actions, out);
    return out.text();
}

std::vector<DamagedFile> damagedFiles()
{
    const std::string good = encodeReplay(sampleReplay());
    const std::string size = std::to_string(good.size());
    std::string lineEnds = good;
    lineEnds.erase(13, 1); // "\r\n" to "\n", as a transfer in text mode does
    ByteWriter manySteps;
    manySteps.varint(MaxReplaySteps + 1);
    // The cases made with `changed` keep a stale checksum and yet expect reasons about format or
    // size, so those must be checked before the checksum. Offsets 16 and 17 hold the format, low
    // byte first: 2 + 1 * 256 = 258. Offsets 18 to 21 hold the size; 29 is one less than the 30
    // bytes that magic, format, size and checksum take around an empty body. MaxReplaySteps itself
    // passes the limit of a day, but its 86400 digests would need 691200 bytes, far more than the
    // file has.
    return {
        {"Empty", "", "The file is empty."},
        {"Text", "Orvane replay\n", "The file is not an Orvane replay."},
        {"Picture", "\x89PNG\r\n\x1a\n", "The file is not an Orvane replay."},
        {"LineEndsOfText", lineEnds, "The file is not an Orvane replay."},
        {"MagicAlone", good.substr(0, 16), "The file is cut short: it has only 16 bytes."},
        {"NewerFormat", changed(good, 16, 3),
         "The replay is of format 3; this Orvane reads formats 1 and 2."},
        {"FormatZero", changed(good, 16, 0), "The replay is of format 0; this Orvane reads formats 1 and 2."},
        {"FormatFarAhead", changed(good, 17, 1),
         "The replay is of format 258; this Orvane reads formats 1 and 2."},
        {"OneByteShort", good.substr(0, good.size() - 1),
         "The file is cut short: it has " + std::to_string(good.size() - 1) + " of its " + size + " bytes."},
        {"TrailingBytes", good + "garbage", "The file goes on for 7 bytes past the replay's end."},
        {"SizeSmallerThanAnyReplay", changed(changed(good, 18, 29), 19, 0),
         "The file is damaged: it gives its size as 29 bytes."},
        {"SizeHuge", changed(good, 21, '\x7f'),
         "The file is cut short: it has " + size + " of its " + std::to_string(0x7f000000 + good.size()) +
             " bytes."},
        {"AByteChanged", changed(good, good.size() / 2, good[good.size() / 2] ^ 0x10),
         "The file is damaged: its checksum does not match."},
        {"ChecksumChanged", changed(good, good.size() - 1, good.back() ^ 1),
         "The file is damaged: its checksum does not match."},
        {"HugeVersion", sealed(with([](Body& b) { b.versionSize = 1ull << 40; }).bytes()),
         "The file is damaged: a game version of 1099511627776 bytes."},
        {"VersionOfTwoLines", sealed(with([](Body& b) { b.version = "0.\n"; }).bytes()),
         "The file is damaged: a game version that is not text."},
        {"VersionPastTheEnd", sealed(with([](Body& b) { b.versionSize = 30; }).bytes().substr(0, 20)),
         "The file is damaged: the header is cut short."},
        {"StepsBeyondADay", sealed(with([](Body& b) { b.steps = MaxReplaySteps + 1; }).bytes()),
         "The file is damaged: a run of 5184001 steps, longer than a day."},
        {"StepsBeyondTheFile", sealed(with([](Body& b) { b.steps = MaxReplaySteps; }).bytes()),
         "The file is damaged: a run of 5184000 steps, whose digests do not fit the file."},
        {"UnknownEnd", sealed(with([](Body& b) { b.end = 3; }).bytes()),
         "The file is damaged: an unknown end of the run."},
        {"UnknownDifficulty", sealed(with([](Body& b) { b.difficulty = 2; }).bytes()),
         "The file is damaged: an unknown difficulty."},
        {"SummaryBeyond32Bits", sealed(with([](Body& b) { b.wave = 1ull << 32; }).bytes()),
         "The file is damaged: a number of the summary beyond 32 bits."},
        {"DigestsMissing", sealed(with([](Body& b) { b.digests = 1; }).bytes()),
         "The file is damaged: a run of 120 steps, whose digests do not fit the file."},
        {"HugeActionCount", sealed(with([](Body& b) { b.actions = "\x80\x80\x80\x80\x80\x80\x01"; }).bytes()),
         "The file is damaged: more actions than the file can hold.", false},
        // One record: fire, after a gap of 129 steps.
        {"ActionBeyondTheSteps", sealed(with([](Body& b) { b.actions = "\x01\x48\x80\x01"; }).bytes()),
         "The file is damaged: an action beyond the run's 120 steps.", false},
        // A header lowered by two steps, its checksum made anew: the stream's last two records lie beyond.
        {"StepsBeyondTheHeader", sealed(with([](Body& b) { b.actions = streamEndingBusy(122); }).bytes()),
         "The file is damaged: an action beyond the run's 120 steps.", false},
        {"BytesAfterTheActions", sealed(with([](Body& b) { b.afterActions = "x"; }).bytes()),
         "The file is damaged: bytes between the actions and the digests.", false},
    };
}

// Has no state of its own: everything a case needs is in its parameter.
class DamagedFileTest : public ::testing::TestWithParam<DamagedFile>
{
};

// A damaged or foreign file is refused with the player's one line on why, and the replay given is left as
// it was. Reading the header alone tells all but what is wrong with the actions.
TEST_P(DamagedFileTest, IsRefusedWithAReason)
{
    for (const ReplayParts what : {ReplayParts::All, ReplayParts::Header})
    {
        // These files have a sound header and summary, and reading the header alone does not look
        // at the actions, so there is no refusal to expect.
        if (what == ReplayParts::Header && !GetParam().headerTells)
            continue;
        // Starts out filled, not empty, so that a decoder which writes some parts before it finds
        // the fault is caught by the comparison at the end.
        Replay replay = sampleReplay();
        std::string reason;
        EXPECT_FALSE(decodeReplay(GetParam().bytes, what, replay, reason));
        EXPECT_EQ(reason, GetParam().reason);
        EXPECT_TRUE(same(replay, sampleReplay()));
    }
}

// The table is built before any test body runs, so it cannot use anything a fixture sets up. The
// lambda turns the default numbered test names into the names of the cases.
INSTANTIATE_TEST_SUITE_P(Files, DamagedFileTest, ::testing::ValuesIn(damagedFiles()),
                         [](const auto& info) { return std::string(info.param.name); });

// The table's damaged bodies start from this one.
TEST(ReplayFile, ReadsAFileOfTheFormatWrittenByHand)
{
    Replay replay;
    std::string reason;
    // If this body were refused, a damaged one made from it could be refused for the wrong cause;
    // a failure here should be looked at before those of the table.
    ASSERT_TRUE(decodeReplay(sealed(Body().bytes()), ReplayParts::All, replay, reason)) << reason;
    EXPECT_EQ(replay.header.gameVersion, "0.1");
    EXPECT_EQ(replay.header.dataHash, 7u);
    EXPECT_EQ(replay.header.seed, 8u);
    EXPECT_EQ(replay.header.steps, 120u);
    EXPECT_EQ(replay.header.difficulty, Difficulty::Gentle);
    EXPECT_EQ(replay.summary.wave, 10u);
    EXPECT_EQ(replay.summary.bossesBeaten, 13u);
    // A stream with no records still yields an entry for each of the 120 steps, all with default
    // actions.
    EXPECT_EQ(replay.actions, std::vector<StepActions>(120));
    EXPECT_EQ(replay.digests, (std::vector<std::uint64_t>{0, 1}));
}

TEST(ReplayFile, RefusesTheFileCutShortAnywhere)
{
    const std::string good = encodeReplay(sampleReplay());
    // Stops before the full size, which is the one length that has to be accepted.
    for (std::size_t size = 0; size < good.size(); ++size)
        for (const ReplayParts what : {ReplayParts::Header, ReplayParts::All})
        {
            Replay replay;
            std::string reason;
            EXPECT_FALSE(decodeReplay(good.substr(0, size), what, replay, reason)) << size;
            // rfind with position 0 looks at the start of the string only, so this tests for a
            // prefix; the rest of the line varies with the size. Even a piece of the magic, such
            // as its first 5 bytes, has to count as cut short and not as a foreign file.
            EXPECT_EQ(reason.rfind(size == 0 ? "The file is empty." : "The file is cut short", 0), 0u)
                << size << ": " << reason;
        }
}

TEST(ReplayFile, RefusesTheFileWithAnyByteChanged)
{
    const std::string good = encodeReplay(sampleReplay());
    // None of the three masks is zero, so the byte really changes each time: its lowest bit, its
    // highest, or all eight. Nor does any turn format 2 into the readable format 1: the low byte
    // becomes 3, 130 or 253.
    for (std::size_t at = 0; at < good.size(); ++at)
        for (const unsigned flip : {0x01u, 0x80u, 0xFFu})
        {
            Replay replay;
            std::string reason;
            EXPECT_FALSE(decodeReplay(changed(good, at, static_cast<char>(good[at] ^ flip)), ReplayParts::All,
                                      replay, reason))
                << "byte " << at;
            // Which reason is given depends on where the byte lies, in the magic, the format, the
            // size or the rest, so the test asks only that there is one.
            EXPECT_FALSE(reason.empty());
        }
}
// googletest makes a new fixture for each test, so no test finds the files of another in its
// folder.
class ReplayFileTest : public ::testing::Test
{
protected:
    test::TempFolder folder;
    test::Reports reports;
};

// Written and read through a file, the replay is the same bit for bit, in a folder that did not exist.
TEST_F(ReplayFileTest, SavesAndLoadsTheReplayAsItWas)
{
    // The other two replays keep the header's default difficulty; this one sets its own, so the
    // field is seen to travel through the file.
    Replay gentle = busyReplay(5, true);
    gentle.header.difficulty = Difficulty::Gentle;
    for (const Replay& replay : {sampleReplay(), busyReplay(5, false), gentle})
    {
        // The path is the same for all three replays: the first save has to make both folders, and
        // the later ones have to replace the file that is there.
        const std::string path = folder.file("replays/new/run.replay");
        ASSERT_TRUE(saveReplay(replay, path));
        Replay loaded;
        std::string reason;
        ASSERT_TRUE(loadReplay(path, ReplayParts::All, loaded, reason)) << reason;
        EXPECT_TRUE(same(loaded, replay));
    }
    EXPECT_TRUE(reports.all().empty());
}

TEST_F(ReplayFileTest, ReadsTheHeaderAloneForLists)
{
    const std::string path = folder.file("run.replay");
    ASSERT_TRUE(saveReplay(busyReplay(2, false), path));
    Replay loaded;
    std::string reason;
    ASSERT_TRUE(loadReplay(path, ReplayParts::Header, loaded, reason)) << reason;
    // busyReplay is called again instead of being kept, which works because the same arguments
    // give the same replay.
    EXPECT_TRUE(loaded.header == busyReplay(2, false).header);
    EXPECT_TRUE(loaded.summary == busyReplay(2, false).summary);
    // The file holds 7200 steps and 120 digests, so these are empty because they were left out,
    // not because there was nothing to read.
    EXPECT_TRUE(loaded.actions.empty());
    EXPECT_TRUE(loaded.digests.empty());
}

TEST_F(ReplayFileTest, ReportsAReplayItCannotWrite)
{
    // Two different steps fail here: first the folder cannot be made, because a file has its name;
    // then the folder exists, but the replay's own path is taken by a folder.
    test::writeText(folder.file("taken"), "a file where the folder would be");
    EXPECT_FALSE(saveReplay(sampleReplay(), folder.file("taken/run.replay")));
    std::filesystem::create_directory(folder.file("folder.replay"));
    EXPECT_FALSE(saveReplay(sampleReplay(), folder.file("folder.replay")));
    // One report for each failed save: the total rules out extra reports, and the counts below tie
    // each to its path.
    ASSERT_EQ(reports.all().size(), 2u);
    EXPECT_EQ(reports.count("Can't make the folder '" + folder.file("taken") + "'"), 1u);
    EXPECT_EQ(reports.count("Can't write the replay '" + folder.file("folder.replay") + "'"), 1u);
}

// Each reason a file cannot be read is told apart: the player knows what to do about it.
TEST_F(ReplayFileTest, TellsWhatCannotBeRead)
{
    std::filesystem::create_directory(folder.file("folder.replay"));
    // resize_file needs a file that exists, hence the empty one first. It then grows to 1 GiB, a
    // size that must be refused as it stands.
    test::writeText(folder.file("huge.replay"), "");
    std::filesystem::resize_file(folder.file("huge.replay"),
                                 1u << 30); // no disk taken where files are sparse
    // The contents must be written before the permissions are taken away, or the write itself
    // would fail.
    test::writeText(folder.file("locked.replay"), encodeReplay(sampleReplay()));
    std::filesystem::permissions(folder.file("locked.replay"), std::filesystem::perms::none);
    // The system's administrator reads every file whatever its permissions say.
    const bool permissionsHold = !std::ifstream(folder.file("locked.replay"));
    // False where no pipe could be made; the case is then passed over, as its path would not name
    // a pipe.
    const bool pipes = test::makeNamedPipe(folder.file("pipe.replay"));
    const std::string notRegular = "It is not a regular file, but a device, a pipe or a socket.";
    const struct
    {
        std::string path;
        std::string reason;
        // Whether the case can be tried on this system and by this user; `whyNot` is printed when
        // it cannot.
        bool applies = true;
        const char* whyNot = "";
    } cases[] = {
        {folder.file("missing.replay"), "The file does not exist."},
        {folder.file("missing/run.replay"), "The file does not exist."},
        {folder.file("folder.replay"), "It is a folder, not a file."},
        {folder.file("huge.replay"), "The file is far too large to be a replay."},
        {folder.file("locked.replay"), "No permission to read the file.", permissionsHold,
         "this user reads files whatever their permissions (root)"},
        // It would wait for a writer, if it were opened.
        {folder.file("pipe.replay"), notRegular, pipes, "no named pipes in this file system"},
        {"/dev/null", notRegular, std::filesystem::exists("/dev/null"), "no /dev/null on this system"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        if (!c.applies)
        {
            // A printed line and not GTEST_SKIP, which would leave the test and with it the cases
            // still to come.
            std::cout << "[ SKIPPED  ] " << c.path << " is not tried: " << c.whyNot << "\n";
            continue;
        }
        Replay replay;
        std::string reason;
        EXPECT_FALSE(loadReplay(c.path, ReplayParts::All, replay, reason));
        EXPECT_EQ(reason, c.reason);
    }
    // loadReplay hands its reason back and reports nothing, unlike saveReplay, which reports its
    // own failures.
    EXPECT_TRUE(reports.all().empty()) << "the caller tells the player";
}

// Only the steps where something changes take room: a 30-minute fight is well under a megabyte, and a run
// where nothing changes is its digests and little more.
TEST(ReplayFile, KeepsLongRunsSmall)
{
    // The limit is 655360 bytes. The 1800 digests take 14400 of them, which leaves a little under
    // 6 bytes on average for each of the 108000 steps.
    EXPECT_LT(encodeReplay(busyReplay(30, false)).size(), 640u * 1024);
    EXPECT_LT(encodeReplay(busyReplay(30, true)).size(), 640u * 1024);
    Replay idle = busyReplay(30, false);
    idle.actions.assign(idle.actions.size(), StepActions());
    // 1800 digests take 14400 bytes, so everything else, from the magic to the checksum, has to
    // fit in less than 100.
    EXPECT_LT(encodeReplay(idle).size(), idle.digests.size() * 8 + 100);
}

// The files of every format stay readable as they were, and this game writes its own format byte for byte
// as it was: a change to the file's layout is a new format, with its own number. A file of format 1 knew
// no difficulty: its runs were all Standard's.
TEST(ReplayFile, ReadsEveryFormatAsItWasAndWritesTheLastAsItWas)
{
    const struct
    {
        const char* file;
        Difficulty difficulty;
        // Whether encodeReplay should give the file's exact bytes. It writes the current format
        // alone, so this is false for the older one.
        bool writtenSo;
    } cases[] = {{"format-1.replay", Difficulty::Standard, false},
                 {"format-2.replay", Difficulty::Gentle, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        const std::string file = std::string(ORVANE_TEST_FIXTURES "/replays/") + c.file;
        Replay expected = sampleReplay();
        // Set in both cases, so that the expectation does not hang on the header's default.
        expected.header.difficulty = c.difficulty;
        Replay replay;
        std::string reason;
        ASSERT_TRUE(loadReplay(file, ReplayParts::All, replay, reason)) << reason;
        EXPECT_TRUE(same(replay, expected));
        if (c.writtenSo)
        {
            EXPECT_EQ(encodeReplay(expected), test::readText(file));
        }
    }
}

// `version` and `dataHash` are those in the replay's header, `gameVersion` that of the game meant
// to play it. The last has a default so that most cases can leave it out.
struct CompatibilityCase
{
    const char* name;
    const char* version;
    std::uint64_t dataHash;
    const char* reason; ///< empty when compatible
    const char* gameVersion = "0.2";
};

std::ostream& operator<<(std::ostream& out, const CompatibilityCase& c)
{
    return out << c.name;
}

class CompatibilityTest : public ::testing::TestWithParam<CompatibilityCase>
{
};

// Against a game of version 0.2 (unless the case names another) with data of hash 42.
TEST_P(CompatibilityTest, TellsWhetherTheReplayPlaysBack)
{
    ReplayHeader header;
    header.gameVersion = GetParam().version;
    header.dataHash = GetParam().dataHash;
    std::string reason;
    // The answer and the reason must agree: true exactly when the expected reason is empty.
    EXPECT_EQ(compatible(header, {GetParam().gameVersion, 42}, reason), *GetParam().reason == '\0');
    EXPECT_EQ(reason, GetParam().reason);
}

// Versions have to be compared as text and in full: "0.20" equals "0.2" as a number and begins
// with it as a string, yet is another version. The platform is part of that text, so the same
// number recorded on another platform is refused too.
INSTANTIATE_TEST_SUITE_P(
    Headers, CompatibilityTest,
    ::testing::Values(
        CompatibilityCase{"Same", "0.2", 42, ""},
        CompatibilityCase{"OtherData", "0.2", 43, "This replay was recorded with other game data."},
        CompatibilityCase{"OtherVersion", "0.1", 42,
                          "This replay was recorded with Orvane 0.1; this is Orvane 0.2."},
        CompatibilityCase{"OtherVersionAndData", "0.1", 0,
                          "This replay was recorded with Orvane 0.1 and other game data; this is "
                          "Orvane 0.2."},
        CompatibilityCase{"LaterVersion", "0.20", 42,
                          "This replay was recorded with Orvane 0.20; this is Orvane 0.2."},
        CompatibilityCase{"RecordedWithoutAVersion", "", 42,
                          "This replay was recorded with an Orvane without a version; this is Orvane 0.2."},
        CompatibilityCase{"RunningWithoutAVersion", "0.1", 42,
                          "This replay was recorded with Orvane 0.1; this is an Orvane without a version.",
                          ""},
        CompatibilityCase{"OtherPlatform", "0.2 (Windows x86-64)", 42,
                          "This replay was recorded with Orvane 0.2 (Windows x86-64); this is Orvane 0.2."}),
    [](const auto& info) { return std::string(info.param.name); });

// The running game is its major.minor version and its platform, with the data in the working folder.
TEST(ReplayFile, RecordsTheRunningGame)
{
    const RecordingGame game = runningGame();
#if defined(_WIN32)
    // regex_match has to cover the whole string, so a third number, as in "0.1.2", or a missing
    // platform fails.
    EXPECT_TRUE(std::regex_match(game.version, std::regex("[0-9]+\\.[0-9]+ \\(Windows x86-64\\)")))
        << game.version;
#else
    EXPECT_TRUE(std::regex_match(game.version, std::regex("[0-9]+\\.[0-9]+ \\(Linux x86-64\\)")))
        << game.version;
#endif
    // "data" is relative, so the test must run in the folder that holds the game's data.
    EXPECT_EQ(game.dataHash, datahash::hashFolder("data").hash);
    ReplayHeader header;
    header.gameVersion = game.version;
    header.dataHash = game.dataHash;
    std::string reason;
    // This overload is given no game and compares with the running one, so a header filled from
    // runningGame() has to pass.
    EXPECT_TRUE(compatible(header, reason)) << reason;
    // Flipping a single bit is sure to give another hash, whatever the data is.
    header.dataHash ^= 1;
    EXPECT_FALSE(compatible(header, reason));
}
} // namespace
