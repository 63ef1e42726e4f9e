#include "support/TempFolder.hpp"

#include <kobal/System/Platform.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

// Dotfile managers keep the real file elsewhere and leave a link in the game's folder.
class LinkedFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fs::create_directories(folder.path() / "dotfiles" / "orvane");
        test::writeText(target().string(), "old\n");
        std::error_code error;
        fs::create_symlink(linkTo, link(), error);
        // Windows lets only administrators, or developer mode, make links, and the C++ library MinGW ships
        // neither makes nor recognises them.
        if (error)
            GTEST_SKIP() << "no symbolic links can be made here: " << error.message();
        if (!fs::is_symlink(link()))
            GTEST_SKIP() << "the C++ library here does not tell symbolic links from files";
    }

    fs::path link() const { return folder.path() / "settings.cfg"; }
    fs::path target() const { return folder.path() / "dotfiles" / "orvane" / "settings.cfg"; }

    test::TempFolder folder;
    fs::path linkTo = fs::path("dotfiles") / "orvane" / "settings.cfg"; ///< relative, as such tools make them
};
} // namespace

TEST_F(LinkedFileTest, AReplacementWritesThroughTheLinkAndKeepsIt)
{
    ASSERT_TRUE(kb::platform::replaceFile(link().u8string(), "new\n"));

    EXPECT_TRUE(fs::is_symlink(link())) << "the link stays a link";
    EXPECT_EQ(fs::read_symlink(link()), linkTo);
    EXPECT_EQ(test::readText(target().string()), "new\n");
    EXPECT_EQ(test::namesIn(folder.path()), (std::vector<std::string>{"dotfiles", "settings.cfg"}));
    EXPECT_EQ(test::namesIn(target().parent_path()), (std::vector<std::string>{"settings.cfg"}))
        << "no temporary is left beside the target";
}

TEST_F(LinkedFileTest, ALinkToALinkIsFollowedToTheEnd)
{
    const fs::path second = folder.path() / "second.cfg";
    fs::create_symlink("settings.cfg", second);

    ASSERT_TRUE(kb::platform::replaceFile(second.u8string(), "through two\n"));

    EXPECT_TRUE(fs::is_symlink(second));
    EXPECT_TRUE(fs::is_symlink(link()));
    EXPECT_EQ(test::readText(target().string()), "through two\n");
}

TEST_F(LinkedFileTest, ALinkWhoseTargetIsMissingGetsTheTargetMade)
{
    fs::remove(target());

    ASSERT_TRUE(kb::platform::replaceFile(link().u8string(), "first\n"));

    EXPECT_TRUE(fs::is_symlink(link()));
    EXPECT_EQ(test::readText(target().string()), "first\n");
}

// A link to a device is no file to replace: writing "through" it would put a plain file in the device's
// place.
TEST_F(LinkedFileTest, ALinkToSomethingOtherThanAFileIsNotReplaced)
{
    const fs::path device = fs::path("/dev/null");
    if (!fs::is_character_file(device))
        GTEST_SKIP() << "no /dev/null here";
    fs::remove(link());
    fs::create_symlink(device, link());

    EXPECT_FALSE(kb::platform::replaceFile(link().u8string(), "new\n"));

    EXPECT_TRUE(fs::is_symlink(link()));
    EXPECT_TRUE(fs::is_character_file(device));
    EXPECT_EQ(test::namesIn(folder.path()), (std::vector<std::string>{"dotfiles", "settings.cfg"}));
}
