#include "support/Reports.hpp"
#include "support/TempFolder.hpp"

#include "Replay/ReplayFile.hpp"
#include "Replay/ReplayShelf.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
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

ReplaySummary summaryIn(const std::string& path)
{
    Replay replay;
    std::string reason;
    EXPECT_TRUE(loadReplay(path, ReplayParts::Header, replay, reason)) << reason;
    return replay.summary;
}

class ReplayShelfTest : public ::testing::Test
{
protected:
    test::TempFolder folder;
    test::Reports reports;
    ReplayShelf shelf{ReplayShelf::folderBeside(folder.file("settings.cfg"))};
};

TEST_F(ReplayShelfTest, TheReplaysLiveInAFolderBesideTheSettings)
{
    EXPECT_EQ(std::filesystem::u8path(shelf.lastPath()), folder.path() / "replays" / "last.replay");
    EXPECT_EQ(std::filesystem::u8path(shelf.bestPath()), folder.path() / "replays" / "best.replay");
}

// The best run is the one that went furthest: the wave, then the time, then the enemies destroyed.
TEST_F(ReplayShelfTest, KeepsTheLastRunAndTheBestOne)
{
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
    const std::vector<std::string> stale = {"last.replay.tmp-4242", "best.replay.tmp-7"};
    const std::vector<std::string> others = {"last.replay.tmp-notes.txt", "mine.tmp", "run3.replay.tmp-12",
                                             "last.replay"};
    for (const auto& name : stale)
        test::writeText((replays / name).string(), "ORV");
    for (const auto& name : others)
        test::writeText((replays / name).string(), "mine");
    for (const auto& entry : std::filesystem::directory_iterator(replays))
        std::filesystem::last_write_time(entry.path(), std::filesystem::file_time_type::clock::now() -
                                                           std::chrono::hours(1));

    const ReplayShelf nextGame{ReplayShelf::folderBeside(folder.file("settings.cfg"))};

    for (const auto& name : stale)
        EXPECT_FALSE(std::filesystem::exists(replays / name)) << name;
    for (const auto& name : others)
        EXPECT_EQ(test::readText((replays / name).string()), "mine") << name;
}
} // namespace
