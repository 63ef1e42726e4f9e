/*
 * Saves the settings and the records onto a disk that counts as full, and checks that each save
 * fails with one error naming the file and leaves the old file as it was. One test body serves
 * both: a case brings a file name and a function that saves to a given path, and the test prepares
 * that path before calling it. The settings live in static members, so the fixture puts them back
 * afterwards.
 */
#include "Runs/Records.hpp"
#include "support/FixedVideoModes.hpp"
#include "support/Reports.hpp"
#include "support/TempFolder.hpp"

#include <kobal/System/Log.hpp>
#include <kobal/System/Settings.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
struct FullDiskCase
{
    // Goes into the expected message and into the name of the test, where only letters, digits and
    // underscores are allowed.
    const char* name;
    const char* file;
    /// Saves `path` in the way the game does, and returns what it said.
    std::function<bool(const std::string& path)> save;
};

class FullDiskTest : public ::testing::TestWithParam<FullDiskCase>
{
protected:
    // Without this a later test in the same process would meet a path into this test's folder and
    // the changed vsync.
    ~FullDiskTest() override
    {
        kb::Settings::fileName = "settings.cfg";
        kb::Settings::root = Json::Value();
    }

    test::TempFolder folder;
    test::FixedVideoModes modes = test::FixedVideoModes::fullHd();
    test::Reports reports;
};
} // namespace

// /dev/full answers every write as a full disk does. The save's temporary, linked there before the save,
// takes the save's writes into it: the game's own write path meets ENOSPC.
TEST_P(FullDiskTest, AFullDiskIsNamedAsSuchWithTheFileThatWasNotSaved)
{
    if (!fs::is_character_file("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    const std::string path = folder.file(GetParam().file);
    // Valid JSON, so that loading the records reports nothing and the one report expected below is
    // the save's.
    test::writeText(path, "{\"kept\": true}\n");
    fs::create_symlink("/dev/full", path + ".tmp-" + std::to_string(::getpid()));

    EXPECT_FALSE(GetParam().save(path));

    ASSERT_EQ(reports.all().size(), 1u);
    EXPECT_EQ(reports.all()[0].level, kb::Log::Error);
    // Position 0: the report has to begin with this sentence, and more may follow it.
    EXPECT_EQ(reports.all()[0].text.find("The disk is full: " + std::string(GetParam().name) + " file '" +
                                         path + "' could not be saved."),
              0u)
        << reports.all()[0].text;
    EXPECT_EQ(test::readText(path), "{\"kept\": true}\n") << "the old file is untouched";
}

INSTANTIATE_TEST_SUITE_P(Files, FullDiskTest,
                         ::testing::Values(FullDiskCase{"settings", "settings.cfg",
                                                        [](const std::string& path)
                                                        {
                                                            kb::Settings::fileName = path;
                                                            kb::Settings::root["vsync"] = false;
                                                            return kb::Settings::save();
                                                        }},
                                           FullDiskCase{"records", "records.cfg",
                                                        [](const std::string& path)
                                                        {
                                                            // submit() takes no path, so load() has to name it
                                                            // first. The run must also beat a record, or nothing
                                                            // would be written: the file holds none, so wave 3
                                                            // and 20 seconds do.
                                                            Records records;
                                                            records.load(path);
                                                            RunFigures run;
                                                            run.wave = 3;
                                                            run.seconds = 20;
                                                            return records.submit(run, Difficulty::Standard);
                                                        }}),
                         [](const auto& info) { return std::string(info.param.name); });
