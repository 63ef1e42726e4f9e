// /dev/full answers every write as a full disk does: the replay's temporary, linked there before the
// write, makes the real write path meet ENOSPC, which the player is told of as such.
#include "Replay/ReplayFile.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

TEST(ReplayFullDiskTest, AFullDiskIsNamedAsSuchWithTheReplayThatWasNotSaved)
{
    if (!std::filesystem::is_character_file("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    test::TempFolder folder;
    const std::string path = folder.file("last.replay");
    test::writeText(path, "the run before");
    std::filesystem::create_symlink("/dev/full", path + ".tmp-" + std::to_string(::getpid()));
    Replay replay;
    replay.header.steps = 10;
    replay.actions.resize(10);

    std::string problem;
    EXPECT_FALSE(writeReplay(replay, path, problem));
    EXPECT_EQ(problem, "The disk is full: replay file '" + path + "' could not be saved.");
    EXPECT_EQ(test::readText(path), "the run before");
}
