/*
 * Runs createFile() against folders prepared in different ways and checks its outcome, the new
 * file's bytes and everything else in the folder. Each case describes the folder beforehand, the
 * path asked for and the outcome. The folder's full listing is compared, so a leftover temporary
 * or an unwanted folder fails the test.
 */
#include "support/TempFolder.hpp"

#include <kobal/System/Platform.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using kb::platform::Creation;

namespace
{
std::string bytesOf(const fs::path& file)
{
    // Binary mode keeps Windows from translating the line endings that the test bytes contain.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct CreationCase
{
    const char* name;
    /// What the folder holds before, by name: a file's text, or "/" for a folder.
    std::vector<std::pair<std::string, std::string>> before;
    std::string path; ///< relative to the test's folder
    Creation::Outcome outcome;
};

class CreateFileTest : public ::testing::TestWithParam<CreationCase>
{
protected:
    test::TempFolder folder;
};
} // namespace

// A new file appears whole or not at all, and never in place of something that has the name.
TEST_P(CreateFileTest, MakesTheFileOnlyWhereTheNameIsFreeAndLeavesNoTemporary)
{
    const CreationCase& c = GetParam();
    // The cast to void gives both arms of the conditional the same type, which the operator
    // requires.
    for (const auto& [name, text] : c.before)
        text == "/" ? static_cast<void>(fs::create_directory(folder.path() / fs::u8path(name)))
                    : test::writeText((folder.path() / fs::u8path(name)).string(), text);
    const fs::path path = folder.path() / fs::u8path(c.path);
    // The length is passed explicitly because the text holds a zero byte; without it the string
    // would end after eight bytes. The mixed line endings would reveal a write in text mode.
    const std::string bytes("\x89PNG\r\n\x1a\n\0 and more", 19);

    EXPECT_EQ(kb::platform::createFile(path.u8string(), bytes).outcome, c.outcome);

    std::vector<std::string> expected;
    // What was there before must still be there whatever the outcome. For "NoFolder" the list
    // stays empty, so the missing folder must not be created either.
    for (const auto& [name, text] : c.before)
        expected.push_back(name);
    if (c.outcome == Creation::Created)
    {
        expected.push_back(c.path);
        EXPECT_EQ(bytesOf(path), bytes);
    }
    // Directory listings come in no fixed order, so names are compared sorted.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(test::namesIn(folder.path()), expected) << "nothing but the new file, no temporary";
    for (const auto& [name, text] : c.before)
    {
        if (text != "/")
        {
            // Where the name was taken, the older file must keep its text.
            EXPECT_EQ(test::readText((folder.path() / fs::u8path(name)).string()), text) << name;
        }
    }
}

// Paths are UTF-8 throughout: the two escaped bytes in the second case are a single accented
// letter.
INSTANTIATE_TEST_SUITE_P(
    Folders, CreateFileTest,
    ::testing::Values(CreationCase{"AFreeName", {{"other.png", "other"}}, "shot.png", Creation::Created},
                      CreationCase{"ANameInUnicode", {}, "Zo\xc3\xab.png", Creation::Created},
                      CreationCase{"AFileHasTheName", {{"shot.png", "older"}}, "shot.png", Creation::Taken},
                      CreationCase{"AFolderHasTheName", {{"shot.png", "/"}}, "shot.png", Creation::Taken},
                      CreationCase{"NoFolder", {}, "missing/shot.png", Creation::Failed}),
    [](const auto& info) { return std::string(info.param.name); });
