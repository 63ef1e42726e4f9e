/*
 * Exercises the Windows side of kb::platform against the real system: file replacement, the
 * thread's message queue, window focus and the user's folders. The file tests work in a TempFolder
 * of their own, call replaceFile, then read the bytes back and count what else lies in the folder,
 * so that wrong content and leftovers both show. Paths cross the interface as UTF-8 text, through
 * u8string on the way in and u8path on the way back.
 */
#include "support/TempFolder.hpp"

#include <kobal/System/Platform.hpp>

#include <SFML/Window/Window.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <windows.h>

namespace fs = std::filesystem;

namespace
{
// Binary mode keeps the bytes as they are on disk; text mode on Windows would turn \r\n into \n
// and hide a changed line ending. A file that cannot be opened gives an empty string.
std::string contentsOf(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Files in the folder besides the one named.
int othersIn(const fs::path& folder, const fs::path& file)
{
    int others = 0;
    // The comparison adds 1 for an entry of another name and 0 for the file itself, so a folder
    // holding just settings.cfg gives 0.
    for (const auto& entry : fs::directory_iterator(folder))
        others += entry.path().filename() != file.filename();
    return others;
}

constexpr UINT ForeignThreadMessage = 0xC042;

// Looks without taking: PM_NOREMOVE leaves the message in the queue, and using the same number for
// both ends of the filter picks out that one message. The null window handle lets messages posted
// to the thread itself be found.
bool pending(UINT message)
{
    MSG found;
    return PeekMessageW(&found, nullptr, message, message, PM_NOREMOVE) != 0;
}
} // namespace

TEST(PlatformWindowsTest, NamesItsPlatform)
{
    EXPECT_STREQ(kb::platform::name(), "windows");
}

// The settings of a player called Zoë live under a folder whose name the ANSI code page may not hold.
TEST(PlatformWindowsTest, ReplacesAFileWhoseFolderNameIsNotAscii)
{
    const test::TempFolder folder;
    const fs::path user = folder.path() / fs::u8path("Zo\xc3\xab \xe6\x97\xa5");
    ASSERT_TRUE(kb::platform::makePrivateFolder(user.u8string()));
    const fs::path file = user / "settings.cfg";

    ASSERT_TRUE(kb::platform::replaceFile(file.u8string(), "first\n"));
    // The first call creates the file; this one meets an existing file and has to replace it.
    ASSERT_TRUE(kb::platform::replaceFile(file.u8string(), "second, longer\n"));

    EXPECT_EQ(contentsOf(file), "second, longer\n");
    EXPECT_EQ(othersIn(user, file), 0) << "no temporary file is left behind";
}

TEST(PlatformWindowsTest, AFailedReplaceLeavesTheOldFileAndNoTemporary)
{
    const test::TempFolder folder;
    const fs::path file = folder.path() / "settings.cfg";
    test::writeText(file.string(), "old\n");
    // A file that another program holds open without sharing cannot be replaced.
    const HANDLE held = CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // The result is stored and checked later, so that the handle is closed before contentsOf opens
    // the file: with a share mode of 0 that open would fail too.
    const bool replaced = static_cast<bool>(kb::platform::replaceFile(file.u8string(), "new\n"));
    CloseHandle(held);

    EXPECT_FALSE(replaced);
    EXPECT_EQ(contentsOf(file), "old\n");
    EXPECT_EQ(othersIn(folder.path(), file), 0);
    EXPECT_FALSE(kb::platform::replaceFile((folder.path() / "missing" / "settings.cfg").u8string(), "x"));
}

// A dotfile manager keeps the real settings elsewhere and leaves a link in the game's folder.
TEST(PlatformWindowsTest, AReplacementWritesThroughASymbolicLinkAndKeepsIt)
{
    const test::TempFolder folder;
    fs::create_directories(folder.path() / "dotfiles");
    const fs::path target = folder.path() / "dotfiles" / "settings.cfg";
    const fs::path link = folder.path() / "settings.cfg";
    test::writeText(target.string(), "old\n");
    if (!CreateSymbolicLinkW(link.c_str(), target.c_str(), SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE))
        GTEST_SKIP() << "this account may not make symbolic links (error " << GetLastError() << ")";
    const DWORD made = GetFileAttributesW(link.c_str());
    // GetFileAttributesW describes the link itself, not its target. The invalid value has all bits
    // set and would pass the bit test, so it is ruled out first.
    if (made == INVALID_FILE_ATTRIBUTES || (made & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
        GTEST_SKIP() << "a symbolic link made here does not show as one (Wine answers that it made it)";

    ASSERT_TRUE(kb::platform::replaceFile(link.u8string(), "new\n"));

    const DWORD attributes = GetFileAttributesW(link.c_str());
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(attributes & FILE_ATTRIBUTE_REPARSE_POINT, 0u) << "the link stays a link";
    EXPECT_EQ(contentsOf(target), "new\n");
    EXPECT_EQ(othersIn(target.parent_path(), target), 0) << "no temporary is left beside the target";
}

TEST(PlatformWindowsTest, TheDrainTakesOnlyTheForeignThreadMessage)
{
    ASSERT_TRUE(PostThreadMessageW(GetCurrentThreadId(), ForeignThreadMessage, 0, 0));
    ASSERT_TRUE(PostThreadMessageW(GetCurrentThreadId(), WM_APP, 0, 0));

    kb::platform::drainThreadMessages();

    EXPECT_FALSE(pending(ForeignThreadMessage));
    EXPECT_TRUE(pending(WM_APP)) << "the game's own messages stay";
    // The queue belongs to the thread, which later tests share, so the message left there on
    // purpose is taken out again.
    MSG taken;
    PeekMessageW(&taken, nullptr, WM_APP, WM_APP, PM_REMOVE);
}

// The foreground belongs to the whole desktop and one window holds it at a time, so the test needs
// a desktop on which this process may take it. Swapping the two windows shows that the answer
// follows the current state.
TEST(PlatformWindowsTest, OnlyTheForegroundWindowIsTheOneInUse)
{
    sf::Window first(sf::VideoMode(160, 120), "first");
    sf::Window second(sf::VideoMode(160, 120), "second");
    SetForegroundWindow(first.getSystemHandle());
    EXPECT_TRUE(kb::platform::isForegroundWindow(first));
    EXPECT_FALSE(kb::platform::isForegroundWindow(second));

    SetForegroundWindow(second.getSystemHandle());
    EXPECT_FALSE(kb::platform::isForegroundWindow(first));
    EXPECT_TRUE(kb::platform::isForegroundWindow(second));
}

TEST(PlatformWindowsTest, KnowsItsOwnPathAndTheUsersFolders)
{
    // This is the file name of the test program itself, so renaming that program means changing
    // this line.
    EXPECT_EQ(fs::u8path(kb::platform::executablePath()).filename(), "orvane_tests.exe");
    const fs::path appData = fs::u8path(kb::platform::roamingAppDataFolder());
    EXPECT_TRUE(appData.is_absolute());
    EXPECT_TRUE(fs::is_directory(appData));
    EXPECT_TRUE(fs::is_directory(fs::u8path(kb::platform::homeFolder())));
}
