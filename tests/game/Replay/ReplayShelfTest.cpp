/*
 * Drives a replay shelf over a temporary folder and checks what it leaves on disk. A test builds
 * made-up runs, hands them to keep(), then reads the result back in three ways: the header of one
 * file, the sorted names in the folder, and the shelf's own list(). The base fixture uses the
 * shelf's default clock; the one derived from it adds a second shelf on the same folder, whose
 * clock the test moves by hand so that file names can be predicted.
 */
#include "support/Reports.hpp"
#include "support/TempFolder.hpp"

#include "Replay/ReplayFile.hpp"
#include "Replay/ReplayShelf.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Steps and digests have to agree: at 60 steps a digest, 90 steps carry one. The wave doubles as
// that digest, so runs of different waves differ in more than their summary.
Replay runReaching(std::uint32_t wave, std::uint32_t seconds, std::uint32_t destroyed = 0)
{
    Replay replay;
    replay.header.gameVersion = "0.1";
    replay.header.steps = 90;
    replay.actions.resize(90);
    replay.digests = {wave};
    replay.summary = {wave, seconds, destroyed, 0};
    return replay;
}

// Loading the header part is enough for the summary. The check is an EXPECT because ASSERT cannot
// be used in a function that returns a value.
ReplaySummary summaryIn(const std::string& path)
{
    Replay replay;
    std::string reason;
    EXPECT_TRUE(loadReplay(path, ReplayParts::Header, replay, reason)) << reason;
    return replay.summary;
}

/// A run the running game can play: its version and data.
Replay playableRun(std::uint32_t wave, std::uint32_t seconds)
{
    Replay replay = runReaching(wave, seconds);
    const RecordingGame running = runningGame();
    replay.header.gameVersion = running.version;
    replay.header.dataHash = running.dataHash;
    replay.header.seed = wave * 1000u + seconds; // another run, not the same one kept again
    return replay;
}

class ReplayShelfTest : public ::testing::Test
{
protected:
    // Must come before the shelf: members are initialised in the order declared, and the shelf's
    // initialiser asks the folder for a path.
    test::TempFolder folder;
    test::Reports reports;
    ReplayShelf shelf{ReplayShelf::folderBeside(folder.file("settings.cfg"))};

    /// The dated runs in the folder, by name.
    std::vector<std::string> datedNames() const
    {
        // A directory is read in no set order, hence the sort. The folder must exist, as it does
        // after a keep(), or the iterator throws.
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path() / "replays"))
        {
            const std::string name = entry.path().filename().string();
            if (name.rfind("run-", 0) == 0)
                names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

/// A shelf whose clock moves a minute at every run kept, from 2027-01-04 20:15:30 local time.
class DatedShelfTest : public ReplayShelfTest
{
protected:
    // Years count from 1900 and months from 0. The time is built as local time, with mktime left
    // to find out about daylight saving, so the expected names do not depend on the time zone.
    static std::time_t start()
    {
        std::tm local{};
        local.tm_year = 2027 - 1900;
        local.tm_mon = 0;
        local.tm_mday = 4;
        local.tm_hour = 20;
        local.tm_min = 15;
        local.tm_sec = 30;
        local.tm_isdst = -1;
        return std::mktime(&local);
    }
    std::time_t clock = start();
    // The lambda reads the fixture's clock at each call, so moving clock changes the date of the
    // next run kept.
    ReplayShelf dated{ReplayShelf::folderBeside(folder.file("settings.cfg")), [this] { return clock; }};

    // The clock moves before the run is kept: the first run is dated 20:16:30, not 20:15:30. The
    // ASSERT in here ends this helper alone, and the test that called it goes on.
    void keepAfterAMinute(const Replay& run)
    {
        clock += 60;
        ASSERT_TRUE(dated.keep(run));
    }
};

TEST_F(ReplayShelfTest, TheReplaysLiveInAFolderBesideTheSettings)
{
    EXPECT_EQ(std::filesystem::u8path(shelf.lastPath()), folder.path() / "replays" / "last.replay");
    EXPECT_EQ(std::filesystem::u8path(shelf.bestPath()), folder.path() / "replays" / "best.replay");
}

// The best run is the one that went furthest: the wave, then the time, then the enemies destroyed.
TEST_F(ReplayShelfTest, KeepsTheLastRunAndTheBestOne)
{
    // One shelf takes these runs in order, so bestWave is the best over the rows up to and
    // including its own. Wave 4 loses to wave 5 although it lasted 900 seconds against 100, and
    // wave 9 wins with 60, because time counts only between equal waves.
    const struct
    {
        const char* what;
        Replay run;
        std::uint32_t bestWave;
    } runs[] = {
        {"the first run is the best so far", runReaching(5, 100), 5},
        {"a lower wave", runReaching(4, 900), 5},
        {"the same wave, sooner over", runReaching(5, 90), 5},
        {"the same wave and time, more destroyed", runReaching(5, 100, 3), 5},
        {"a higher wave", runReaching(9, 60), 9},
        {"the same run again", runReaching(9, 60), 9},
    };
    for (const auto& r : runs)
    {
        SCOPED_TRACE(r.what);
        ASSERT_TRUE(shelf.keep(r.run));
        EXPECT_EQ(summaryIn(shelf.lastPath()), r.run.summary);
        EXPECT_EQ(summaryIn(shelf.bestPath()).wave, r.bestWave);
    }
    EXPECT_EQ(summaryIn(shelf.bestPath()).enemiesDestroyed, 0u) << "the equal run did not replace the best";
    EXPECT_TRUE(reports.all().empty());
}

TEST_F(ReplayShelfTest, ABestThatCannotBeReadIsReplaced)
{
    std::filesystem::create_directories(folder.path() / "replays");
    test::writeText(shelf.bestPath(), "not a replay");
    ASSERT_TRUE(shelf.keep(runReaching(2, 30)));
    EXPECT_EQ(summaryIn(shelf.bestPath()).wave, 2u);
}

TEST_F(ReplayShelfTest, AShelfThatCannotBeWrittenIsReportedOnceAndTheGameGoesOn)
{
    // A plain file holding the folder's name blocks the shelf whatever the user's permissions are.
    // Two failed keeps in a row make one report.
    test::writeText(folder.file("replays"), "a file where the folder would be");
    EXPECT_FALSE(shelf.keep(runReaching(2, 30)));
    EXPECT_FALSE(shelf.keep(runReaching(3, 30)));
    ASSERT_EQ(reports.all().size(), 1u);
    EXPECT_NE(reports.all()[0].text.find("replays"), std::string::npos) << reports.all()[0].text;

    std::filesystem::remove(folder.file("replays"));
    EXPECT_TRUE(shelf.keep(runReaching(4, 30)));
    EXPECT_EQ(summaryIn(shelf.lastPath()).wave, 4u);

    // Failing again after a success is news again.
    std::filesystem::remove_all(folder.file("replays"));
    test::writeText(folder.file("replays"), "");
    EXPECT_FALSE(shelf.keep(runReaching(5, 30)));
    EXPECT_EQ(reports.all().size(), 2u);
}
// A kill while a replay was written leaves its temporary; the next game's shelf clears it, and nothing
// else in the folder.
TEST_F(ReplayShelfTest, TheShelfRemovesTheTemporariesOfAnInterruptedWriteOnly)
{
    const std::filesystem::path replays = folder.path() / "replays";
    std::filesystem::create_directories(replays);
    // A temporary is known by the full name of a replay the shelf writes, then .tmp- and digits.
    // Each of the others misses part of that: letters after the dash, no replay name, a name the
    // shelf does not give, or no such ending.
    const std::vector<std::string> stale = {"last.replay.tmp-4242", "best.replay.tmp-7"};
    const std::vector<std::string> others = {"last.replay.tmp-notes.txt", "mine.tmp", "run3.replay.tmp-12",
                                             "last.replay"};
    for (const auto& name : stale)
        test::writeText((replays / name).string(), "ORV");
    for (const auto& name : others)
        test::writeText((replays / name).string(), "mine");
    // Every file is set an hour back, so none looks like a write in progress and the name alone
    // decides which ones go.
    for (const auto& entry : std::filesystem::directory_iterator(replays))
        std::filesystem::last_write_time(entry.path(), std::filesystem::file_time_type::clock::now() -
                                                           std::chrono::hours(1));

    // Building the shelf is what clears the folder: no other call is made on it. The fixture's own
    // shelf was built before these files were there.
    const ReplayShelf nextGame{ReplayShelf::folderBeside(folder.file("settings.cfg"))};

    for (const auto& name : stale)
        EXPECT_FALSE(std::filesystem::exists(replays / name)) << name;
    for (const auto& name : others)
        EXPECT_EQ(test::readText((replays / name).string()), "mine") << name;
}

TEST_F(DatedShelfTest, EachRunIsKeptUnderTheTimeItEndedAndTheListIsNewestFirst)
{
    keepAfterAMinute(playableRun(3, 40));
    keepAfterAMinute(playableRun(5, 90));
    keepAfterAMinute(playableRun(2, 20));
    EXPECT_EQ(datedNames(),
              (std::vector<std::string>{"run-2027-01-04-201630.replay", "run-2027-01-04-201730.replay",
                                        "run-2027-01-04-201830.replay"}));
    const std::vector<KeptRun> runs = dated.list();
    ASSERT_EQ(runs.size(), 3u) << "last.replay and best.replay are the same runs, not listed again";
    EXPECT_EQ(runs[0].when, "2027-01-04 20:18");
    const std::vector<std::uint32_t> waves = {runs[0].summary.wave, runs[1].summary.wave,
                                              runs[2].summary.wave};
    EXPECT_EQ(waves, (std::vector<std::uint32_t>{2, 5, 3}));
    const std::vector<bool> best = {runs[0].best, runs[1].best, runs[2].best};
    EXPECT_EQ(best, (std::vector<bool>{false, true, false}));
    for (const KeptRun& run : runs)
        EXPECT_TRUE(run.playable) << run.path << ": " << run.problem;
    EXPECT_EQ(summaryIn(dated.lastPath()).wave, 2u);
    EXPECT_EQ(summaryIn(dated.bestPath()).wave, 5u);
}

// Two runs that end in the same second (a run of a second, then Play again) keep a file each.
TEST_F(DatedShelfTest, RunsOfTheSameSecondKeepAFileEachInTheOrderTheyEnded)
{
    // The clock stands still here, so all three runs end at 20:15:30.
    for (std::uint32_t wave = 1; wave <= 3; ++wave)
        ASSERT_TRUE(dated.keep(playableRun(wave, 5)));
    // The first run takes the plain name, the next ones -2 and -3. Sorted by name the plain one
    // comes last, as '-' sorts before '.', so list() cannot follow that order: it has to give wave
    // 3 first and wave 1 last.
    EXPECT_EQ(datedNames(),
              (std::vector<std::string>{"run-2027-01-04-201530-2.replay", "run-2027-01-04-201530-3.replay",
                                        "run-2027-01-04-201530.replay"}));
    const std::vector<KeptRun> runs = dated.list();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].summary.wave, 3u);
    EXPECT_EQ(runs[2].summary.wave, 1u);
}

TEST_F(DatedShelfTest, KeepsTheTwentyNewestAndTheBestOlderThanThemDroppingTheOldest)
{
    keepAfterAMinute(playableRun(2, 30));   // the oldest, dropped first
    keepAfterAMinute(playableRun(40, 900)); // the best, kept however old
    // These make KeptRuns + 3 runs in all. The newest KeptRuns stay and the best stays beside
    // them, so two go: the first, and the third, which is the first of this loop.
    for (std::uint32_t i = 0; i < ReplayShelf::KeptRuns + 1; ++i)
        keepAfterAMinute(playableRun(3, 100 + i));
    const std::vector<std::string> names = datedNames();
    ASSERT_EQ(names.size(), ReplayShelf::KeptRuns + 1);
    EXPECT_EQ(names.front(), "run-2027-01-04-201730.replay") << "the best, the second run";
    EXPECT_EQ(names[1], "run-2027-01-04-201930.replay") << "the first and the third run went";

    const std::vector<KeptRun> runs = dated.list();
    ASSERT_EQ(runs.size(), ReplayShelf::KeptRuns + 1);
    EXPECT_EQ(runs.front().summary.secondsSurvived, 100u + ReplayShelf::KeptRuns) << "the newest first";
    EXPECT_TRUE(runs.back().best);
    EXPECT_EQ(runs.back().summary.wave, 40u);
    EXPECT_EQ(std::count_if(runs.begin(), runs.end(), [](const KeptRun& run) { return run.best; }), 1);
    EXPECT_TRUE(reports.all().empty());

    // A new best lets the old one age out with the others.
    keepAfterAMinute(playableRun(41, 100));
    // The new best is also the newest, so it needs no place beyond the limit: of KeptRuns + 2
    // files, the old best and the oldest wave 3 run go.
    EXPECT_EQ(datedNames().size(), ReplayShelf::KeptRuns);
    EXPECT_EQ(dated.list().front().summary.wave, 41u);
    EXPECT_TRUE(dated.list().front().best);
}

// A destroyed ship's run is kept at once, then again with the game-over screen's steps: still one run.
TEST_F(DatedShelfTest, TheRunKeptAgainWithMoreStepsReplacesItsOwnFiles)
{
    keepAfterAMinute(playableRun(2, 10));
    Replay run = playableRun(6, 50);
    keepAfterAMinute(run);
    // The same run grown from 90 to 150 steps, with two digests where it had one. Its seed and
    // summary stay as they were.
    run.header.steps = 150;
    run.actions.resize(150);
    run.digests = {1, 2};
    keepAfterAMinute(run);
    // The clock moved a minute between the two keeps, so the date cannot be what joins them.
    // Without the replacement there would be three dated files.
    EXPECT_EQ(datedNames().size(), 2u);
    const std::vector<KeptRun> runs = dated.list();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].header.steps, 150u);
    EXPECT_TRUE(runs[0].best) << "the best as well, with its new steps";
}

// A file the game cannot play is listed, greyed with its reason, and can be deleted.
TEST_F(DatedShelfTest, AReplayThatCannotBePlayedIsListedWithItsReason)
{
    keepAfterAMinute(playableRun(3, 40));
    Replay otherVersion = playableRun(4, 40);
    otherVersion.header.gameVersion = "0.0 (Linux x86-64)";
    const std::filesystem::path replays = folder.path() / "replays";
    std::string problem;
    // Planted from the newest date to the oldest: a list sorted by write time would turn them
    // round, so the order checked below comes from the names.
    ASSERT_TRUE(writeReplay(otherVersion, (replays / "run-2027-01-03-100000.replay").string(), problem));
    const std::string whole = test::readText(dated.lastPath());
    test::writeText((replays / "run-2027-01-02-100000.replay").string(), whole.substr(0, whole.size() / 2));
    test::writeText((replays / "run-2027-01-01-100000.replay").string(), "not a replay at all");

    const std::vector<KeptRun> runs = dated.list();
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_TRUE(runs[0].playable);
    const struct
    {
        const char* what;
        bool readable;
        const char* reasonHas;
    } damaged[] = {
        {"another version", true, "0.0"},
        {"cut short", false, "cut short"},
        {"no replay", false, "not an Orvane replay"},
    };
    for (std::size_t i = 0; i < std::size(damaged); ++i)
    {
        SCOPED_TRACE(damaged[i].what);
        const KeptRun& run = runs[i + 1];
        EXPECT_FALSE(run.playable);
        EXPECT_EQ(run.readable, damaged[i].readable);
        EXPECT_NE(run.problem.find(damaged[i].reasonHas), std::string::npos) << run.problem;
        EXPECT_FALSE(run.best);
    }
    // The cut file, which shows that deleting needs no readable replay.
    EXPECT_TRUE(dated.remove(runs[2]));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(runs[2].path)));
    EXPECT_EQ(dated.list().size(), 3u);
}

// The best of the runs left takes the place of a best deleted: "best.replay" is never a lesser run.
TEST_F(DatedShelfTest, DeletingTheBestRunTakesItsCopiesAndTheNextBestTakesItsPlace)
{
    keepAfterAMinute(playableRun(7, 40));
    keepAfterAMinute(playableRun(5, 40));
    keepAfterAMinute(playableRun(3, 40));
    std::vector<KeptRun> runs = dated.list();
    // Newest first, the waves stand as 3, 5, 7, so the best is at place 2.
    ASSERT_TRUE(runs[2].best);
    EXPECT_TRUE(dated.remove(runs[2]));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(runs[2].path)));
    EXPECT_EQ(summaryIn(dated.bestPath()).wave, 5u);
    EXPECT_EQ(summaryIn(dated.lastPath()).wave, 3u) << "the last run is another";
    runs = dated.list();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_TRUE(runs[1].best);
    EXPECT_TRUE(dated.remove(runs[1]));
    EXPECT_EQ(summaryIn(dated.bestPath()).wave, 3u);
    runs = dated.list();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0].best);

    EXPECT_TRUE(dated.remove(runs[0]));
    // Wave 3 was the last run and the best at once, so both copies go with it. One left behind
    // would be listed on its own, as the next test shows.
    EXPECT_FALSE(std::filesystem::exists(dated.lastPath()));
    EXPECT_TRUE(dated.list().empty());
}

// A game from before the dated names left only these two.
TEST_F(ReplayShelfTest, TheLastAndTheBestOfAnEarlierGameAreListedOnTheirOwn)
{
    std::filesystem::create_directories(folder.path() / "replays");
    std::string problem;
    ASSERT_TRUE(writeReplay(playableRun(9, 300), shelf.bestPath(), problem));
    ASSERT_TRUE(writeReplay(playableRun(4, 60), shelf.lastPath(), problem));
    const std::vector<KeptRun> runs = shelf.list();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_TRUE(runs[0].best);
    EXPECT_EQ(runs[0].summary.wave, 9u);
    EXPECT_FALSE(runs[1].best);
    EXPECT_FALSE(runs[0].when.empty()) << "the time the file was written";
}
} // namespace
