#include "support/TempFolder.hpp"

#include "Replay/DataHash.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <random>

namespace fs = std::filesystem;

namespace
{
// A small data folder: files at the top and in nested folders, one of them empty.
void makeData(const fs::path& root, bool backwards)
{
    const std::vector<std::pair<std::string, std::string>> files = {
        {"assets.kbl", "{ \"assets\": {} }\n"},
        {"sprites/ship.png", std::string("\x89PNG\r\n\x1a\n\0\0", 10)},
        {"sprites/sheets/enemy.kbl", "{}"},
        {"sounds/empty.ogg", ""},
        {"sprites-list.txt", "ship\n"},
    };
    // Made in both orders, so that the file system has every chance to list them in both.
    for (std::size_t i = 0; i < files.size(); ++i)
    {
        const auto& [name, bytes] = files[backwards ? files.size() - 1 - i : i];
        fs::create_directories((root / name).parent_path());
        test::writeText((root / name).string(), bytes);
    }
}

std::uint64_t hashOf(const fs::path& folder)
{
    const datahash::FolderHash hash = datahash::hashFolder(folder.string());
    EXPECT_TRUE(hash.errors.empty()) << hash.errors.front();
    return hash.hash;
}

class DataHashTest : public ::testing::Test
{
protected:
    DataHashTest() { makeData(data(), false); }
    fs::path data() const { return folder.path() / "data"; }

    test::TempFolder folder;
};

// The same files give the same hash, and on every platform: the Windows build runs this test too, against
// the same value.
TEST_F(DataHashTest, IsTheSameForTheSameFiles)
{
    const std::uint64_t hash = hashOf(data());
    EXPECT_EQ(hashOf(data()), hash);
    EXPECT_EQ(hash, 0xCC8E84C6A922FD0Du);
}

std::vector<std::string> listing(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// A file system in memory lists a folder's files newest first: two folders made in opposite orders list
// them in opposite orders. Others list them as they like, often alike.
TEST(DataHash, IsTheSameWhateverOrderTheFolderListsItsFiles)
{
    if (!fs::is_directory("/dev/shm"))
        GTEST_SKIP() << "no file system in memory";
    const fs::path parent = fs::path("/dev/shm") / ("orvane-test-" + std::to_string(std::random_device{}()));
    fs::create_directory(parent);
    makeData(parent / "forward", false);
    makeData(parent / "backward", true);
    const bool listedApart = listing(parent / "forward") != listing(parent / "backward");
    const std::uint64_t forward = hashOf(parent / "forward"), backward = hashOf(parent / "backward");
    fs::remove_all(parent);
    if (!listedApart)
        GTEST_SKIP() << "the two folders list their files alike";
    EXPECT_EQ(forward, backward);
}

struct DataChange
{
    const char* name;
    std::function<void(const fs::path&)> change;
};

std::ostream& operator<<(std::ostream& out, const DataChange& c)
{
    return out << c.name;
}

class DataChangeTest : public DataHashTest, public ::testing::WithParamInterface<DataChange>
{
};

TEST_P(DataChangeTest, ChangesTheHash)
{
    const std::uint64_t before = hashOf(data());
    GetParam().change(data());
    EXPECT_NE(datahash::hashFolder(data().string()).hash, before);
}

void write(const fs::path& file, const std::string& bytes)
{
    test::writeText(file.string(), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DataChangeTest,
    ::testing::Values(
        DataChange{"AByte", [](const fs::path& d)
                   { write(d / "sprites/ship.png", std::string("\x89PNG\r\n\x1a\n\0\1", 10)); }},
        DataChange{"AByteAdded", [](const fs::path& d) { write(d / "sprites/sheets/enemy.kbl", "{} "); }},
        DataChange{"AnEmptyFileFilled",
                   [](const fs::path& d) { write(d / "sounds/empty.ogg", std::string(1, '\0')); }},
        DataChange{"AName", [](const fs::path& d) { fs::rename(d / "assets.kbl", d / "asset.kbl"); }},
        DataChange{"AFolder", [](const fs::path& d) { fs::rename(d / "sounds", d / "sound"); }},
        DataChange{"AFileMovedUp", [](const fs::path& d)
                   { fs::rename(d / "sprites/sheets/enemy.kbl", d / "sprites/enemy.kbl"); }},
        DataChange{"ContentsSwapped",
                   [](const fs::path& d)
                   {
                       write(d / "sprites/sheets/enemy.kbl", "ship\n");
                       write(d / "sprites-list.txt", "{}");
                   }},
        DataChange{"ANameTakingItsFilesFirstByte", // "assets.kbl" + "{ ..." against "assets.kbl{" + " ..."
                   [](const fs::path& d)
                   {
                       fs::remove(d / "assets.kbl");
                       write(d / "assets.kbl{", " \"assets\": {} }\n");
                   }},
        DataChange{"AnEmptyFileAdded", [](const fs::path& d) { write(d / "notes.txt", ""); }},
        DataChange{"AnEmptyFileRemoved", [](const fs::path& d) { fs::remove_all(d / "sounds"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// What cannot be read is named, and the hash matches neither the files without it nor with it readable.
TEST_F(DataHashTest, NamesWhatCannotBeReadAndDiffers)
{
    const std::uint64_t without = hashOf(data());
    std::error_code error;
    fs::create_symlink(data() / "nowhere", data() / "sprites/broken.png", error);
    if (error)
        GTEST_SKIP() << "no links here: " << error.message();
    const datahash::FolderHash broken = datahash::hashFolder(data().string());
    ASSERT_EQ(broken.errors.size(), 1u);
    EXPECT_EQ(broken.errors[0], "'" + data().string() + "/sprites/broken.png' cannot be read");
    EXPECT_NE(broken.hash, without);
    fs::remove(data() / "sprites/broken.png");
    write(data() / "sprites/broken.png", "");
    EXPECT_NE(hashOf(data()), broken.hash);
}

TEST(DataHash, NamesAMissingFolder)
{
    test::TempFolder folder;
    const datahash::FolderHash missing = datahash::hashFolder(folder.file("data"));
    ASSERT_EQ(missing.errors.size(), 1u);
    EXPECT_EQ(missing.errors[0], "'" + folder.file("data") + "/' cannot be read");
    EXPECT_NE(missing.hash, datahash::hashFolder(folder.path().string()).hash) << "an empty folder";
}

// The game's own data: hashed once, and every file read.
TEST(DataHash, HashesTheGamesData)
{
    const datahash::FolderHash data = datahash::hashFolder("data");
    EXPECT_TRUE(data.errors.empty());
    EXPECT_EQ(datahash::current(), data.hash);
    EXPECT_EQ(datahash::current(), data.hash);
}
} // namespace
