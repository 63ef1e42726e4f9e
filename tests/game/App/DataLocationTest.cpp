#include "support/TempFolder.hpp"

#include "App/DataLocation.hpp"

#include <kobal/System/Platform.hpp>
#include <kobal/System/Settings.hpp>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>

namespace fs = std::filesystem;
using datalocation::Outcome;

namespace
{
// What a folder holds: the game's data, a data/ folder of something else, or nothing.
enum class Data
{
    Game,
    Unrelated,
    None
};

struct LocationCase
{
    const char* name;
    Data local;              // in <tmp>/work, the working folder
    Data installed;          // in <tmp>/prefix/share/orvane, the executable being <tmp>/prefix/bin/orvane
    bool executableKnown;    // false: /proc/self/exe could not be read
    const char* xdgDataHome; // as the environment gives it
    const char* home;
    Outcome outcome;
    const char* workingFolder; // under <tmp>
    const char* settingsFile;
};

std::ostream& operator<<(std::ostream& out, const LocationCase& c)
{
    return out << c.name;
}

void makeData(const fs::path& folder, Data data)
{
    if (data == Data::None)
        return;
    fs::create_directories(folder / "data");
    test::writeText((folder / "data" / (data == Data::Game ? "loading.png" : "notes.txt")).string(), "x");
}

class DataLocationTest : public ::testing::TestWithParam<LocationCase>
{
protected:
    DataLocationTest()
    {
        fs::create_directories(work());
        fs::create_directories(folder.path() / "prefix" / "bin");
        makeData(work(), GetParam().local);
        makeData(shared(), GetParam().installed);
    }

    fs::path work() const { return folder.path() / "work"; }
    fs::path shared() const { return folder.path() / "prefix" / "share" / "orvane"; }

    datalocation::Environment environment() const
    {
        const LocationCase& c = GetParam();
        const std::string executable = (folder.path() / "prefix" / "bin" / "orvane").string();
        return {work().string(),
                c.executableKnown ? executable : "",
                c.xdgDataHome,
                c.home,
                "",
                datalocation::Conventions::Linux};
    }

    test::TempFolder folder;
};
} // namespace

// Paths like "/xdg" are absolute only on Linux, whose conventions these are.
bool pathsAreWindows()
{
    return std::strcmp(kb::platform::name(), "windows") == 0;
}

TEST_P(DataLocationTest, ChoosesTheFolderToRunInAndWhereTheSettingsLive)
{
    if (pathsAreWindows())
        GTEST_SKIP()
            << "the cases name Linux's absolute paths (/xdg, /home/pat), which Windows reads as relative";
    const LocationCase& c = GetParam();
    const datalocation::Choice choice = datalocation::choose(environment());
    EXPECT_EQ(choice.outcome, c.outcome);
    EXPECT_EQ(choice.workingFolder, c.workingFolder ? (folder.path() / c.workingFolder).string() : "");
    EXPECT_EQ(choice.settingsFile, c.settingsFile);
    if (c.outcome == Outcome::Local || c.outcome == Outcome::Installed)
        EXPECT_EQ(choice.message, "");
    else
        EXPECT_NE(choice.message, "");
}

// The working folder wins, so a checkout and an unpacked folder run as they always have, even beside an
// installed copy; the installed game keeps its settings in the XDG data folder, never under the prefix.
INSTANTIATE_TEST_SUITE_P(
    Folders, DataLocationTest,
    ::testing::Values(
        LocationCase{"LocalDataBeatsTheInstalledOne", Data::Game, Data::Game, true, "/xdg", "/home/pat",
                     Outcome::Local, "work", "settings.cfg"},
        LocationCase{"LocalDataAlone", Data::Game, Data::None, true, "", "/home/pat", Outcome::Local, "work",
                     "settings.cfg"},
        LocationCase{"LocalDataWithoutKnowingTheExecutable", Data::Game, Data::None, false, "", "",
                     Outcome::Local, "work", "settings.cfg"},
        LocationCase{"InstalledWithXdgDataHome", Data::None, Data::Game, true, "/xdg", "/home/pat",
                     Outcome::Installed, "prefix/share/orvane", "/xdg/orvane/settings.cfg"},
        LocationCase{"InstalledWithXdgDataHomeEndingInASlash", Data::None, Data::Game, true, "/xdg/",
                     "/home/pat", Outcome::Installed, "prefix/share/orvane", "/xdg/orvane/settings.cfg"},
        LocationCase{"InstalledWithEmptyXdgDataHome", Data::None, Data::Game, true, "", "/home/pat",
                     Outcome::Installed, "prefix/share/orvane", "/home/pat/.local/share/orvane/settings.cfg"},
        LocationCase{"InstalledWithRelativeXdgDataHome", Data::None, Data::Game, true, "xdg", "/home/pat",
                     Outcome::Installed, "prefix/share/orvane", "/home/pat/.local/share/orvane/settings.cfg"},
        LocationCase{"InstalledWithXdgDataHomeAndNoHome", Data::None, Data::Game, true, "/xdg", "",
                     Outcome::Installed, "prefix/share/orvane", "/xdg/orvane/settings.cfg"},
        LocationCase{"AnUnrelatedDataFolderDoesNotHideTheInstalledGame", Data::Unrelated, Data::Game, true,
                     "", "/home/pat", Outcome::Installed, "prefix/share/orvane",
                     "/home/pat/.local/share/orvane/settings.cfg"},
        LocationCase{"InstalledWithNowhereForTheSettings", Data::None, Data::Game, true, "xdg", "pat",
                     Outcome::NoSettingsFolder, "prefix/share/orvane", ""},
        LocationCase{"Neither", Data::None, Data::None, true, "/xdg", "/home/pat", Outcome::NoData, nullptr,
                     ""},
        LocationCase{"OnlyUnrelatedData", Data::Unrelated, Data::Unrelated, true, "/xdg", "/home/pat",
                     Outcome::NoData, nullptr, ""},
        LocationCase{"NoLocalDataAndTheExecutableUnknown", Data::None, Data::Game, false, "/xdg", "/home/pat",
                     Outcome::NoData, nullptr, ""}),
    [](const ::testing::TestParamInfo<LocationCase>& info) { return std::string(info.param.name); });

// The one line a player sees names both places the game looked, so that they can tell what is missing.
TEST(DataLocationMessageTest, NamesBothFoldersItLookedIn)
{
    if (pathsAreWindows())
        GTEST_SKIP() << "names Linux's install layout, <prefix>/share/orvane";
    const test::TempFolder folder;
    const fs::path games = folder.path() / "games";
    const fs::path usr = folder.path() / "usr";
    const datalocation::Choice choice =
        datalocation::choose({games.string(), (usr / "bin" / "orvane").string(), "", "/home/x", "",
                              datalocation::Conventions::Linux});
    EXPECT_EQ(choice.outcome, Outcome::NoData);
    EXPECT_EQ(choice.message, "Orvane cannot find its data: looked in " + (games / "data").string() +
                                  " and " + (usr / "share" / "orvane" / "data").string() +
                                  ". Start it from the folder that holds data/, or install it.");
}

TEST(DataLocationMessageTest, NamesOnlyTheWorkingFolderWhenTheExecutableIsUnknown)
{
    const test::TempFolder folder;
    const datalocation::Choice choice = datalocation::choose(
        {folder.path().string(), "", "", "/home/x", "", datalocation::Conventions::Linux});
    EXPECT_EQ(choice.message, "Orvane cannot find its data: looked in " + (folder.path() / "data").string() +
                                  ". Start it from the folder that holds data/, or install it.");
}

namespace
{
// Windows: the game's folder as the zip unpacks it, or as the installer fills it (with its uninstaller).
enum class Beside
{
    Nothing,
    Unpacked,
    Installed
};

struct WindowsCase
{
    const char* name;
    bool workData;             // the game's data in <tmp>/work, the working folder
    Beside beside;             // what <tmp>/Orvane, the executable's folder, holds
    bool workIsTheGamesFolder; // started by a shortcut or a double click: the working folder is <tmp>/Orvane
    bool appDataKnown;         // %APPDATA% is <tmp>/Zoë/AppData/Roaming
    Outcome outcome;
    const char* workingFolder; // under <tmp>
    const char* settingsFile;  // under <tmp> when installed, as given otherwise
};

std::ostream& operator<<(std::ostream& out, const WindowsCase& c)
{
    return out << c.name;
}

class WindowsDataLocationTest : public ::testing::TestWithParam<WindowsCase>
{
protected:
    WindowsDataLocationTest()
    {
        const WindowsCase& c = GetParam();
        fs::create_directories(work());
        fs::create_directories(games());
        makeData(work(), c.workData ? Data::Game : Data::None);
        makeData(games(), c.beside == Beside::Nothing ? Data::None : Data::Game);
        if (c.beside == Beside::Installed)
            test::writeText((games() / datalocation::WindowsUninstaller).string(), "x");
    }

    fs::path work() const { return folder.path() / "work"; }
    fs::path games() const { return folder.path() / "Orvane"; }
    fs::path appData() const { return folder.path() / fs::u8path("Zo\xc3\xab") / "AppData" / "Roaming"; }

    datalocation::Environment environment() const
    {
        const WindowsCase& c = GetParam();
        datalocation::Environment environment;
        environment.workingFolder = (c.workIsTheGamesFolder ? games() : work()).u8string();
        environment.executable = (games() / "orvane.exe").u8string();
        environment.appData = c.appDataKnown ? appData().u8string() : "";
        environment.conventions = datalocation::Conventions::Windows;
        return environment;
    }

    test::TempFolder folder;
};
} // namespace

TEST_P(WindowsDataLocationTest, ChoosesTheFolderToRunInAndWhereTheSettingsLive)
{
    const WindowsCase& c = GetParam();
    const datalocation::Choice choice = datalocation::choose(environment());
    EXPECT_EQ(choice.outcome, c.outcome);
    EXPECT_EQ(choice.workingFolder, c.workingFolder ? (folder.path() / c.workingFolder).u8string() : "");
    const std::string settings =
        c.outcome == Outcome::Installed
            ? (folder.path() / fs::u8path(c.settingsFile)).lexically_normal().u8string()
            : c.settingsFile;
    EXPECT_EQ(choice.settingsFile, settings);
    EXPECT_EQ(choice.message.empty(), c.outcome == Outcome::Local || c.outcome == Outcome::Installed);
}

// An installed game never writes into its folder, even started by its shortcut in that folder; an unpacked
// one keeps its settings beside itself wherever it is started from; a checkout in the working folder wins
// over an unpacked copy, as on Linux.
INSTANTIATE_TEST_SUITE_P(
    Folders, WindowsDataLocationTest,
    ::testing::Values(
        WindowsCase{"InstalledStartedByItsShortcut", false, Beside::Installed, true, true, Outcome::Installed,
                    "Orvane", "Zo\xc3\xab/AppData/Roaming/Orvane/settings.cfg"},
        WindowsCase{"InstalledStartedFromAnotherFolder", false, Beside::Installed, false, true,
                    Outcome::Installed, "Orvane", "Zo\xc3\xab/AppData/Roaming/Orvane/settings.cfg"},
        WindowsCase{"InstalledBeatsACheckoutInTheWorkingFolder", true, Beside::Installed, false, true,
                    Outcome::Installed, "Orvane", "Zo\xc3\xab/AppData/Roaming/Orvane/settings.cfg"},
        WindowsCase{"InstalledWithNowhereForTheSettings", false, Beside::Installed, true, false,
                    Outcome::NoSettingsFolder, "Orvane", ""},
        WindowsCase{"UnpackedStartedInItsFolder", false, Beside::Unpacked, true, true, Outcome::Local,
                    "Orvane", "settings.cfg"},
        WindowsCase{"UnpackedStartedFromAnotherFolder", false, Beside::Unpacked, false, true, Outcome::Local,
                    "Orvane", "settings.cfg"},
        WindowsCase{"TheWorkingFolderBeatsAnUnpackedCopy", true, Beside::Unpacked, false, true,
                    Outcome::Local, "work", "settings.cfg"},
        WindowsCase{"Neither", false, Beside::Nothing, false, true, Outcome::NoData, nullptr, ""}),
    [](const ::testing::TestParamInfo<WindowsCase>& info) { return std::string(info.param.name); });

// The whole way from the choice to the file on disk, in a user folder whose name is not ASCII: the file
// APIs must take the name as it is, not through a code page that may lack "ë".
TEST(DataLocationFilesTest, SettingsAreWrittenAndReadBackUnderANonAsciiUserFolder)
{
    const test::TempFolder folder;
    const fs::path games = folder.path() / "Orvane";
    const fs::path appData = folder.path() / fs::u8path("Zo\xc3\xab") / "AppData" / "Roaming";
    makeData(games, Data::Game);
    test::writeText((games / datalocation::WindowsUninstaller).string(), "x");
    datalocation::Environment environment;
    environment.workingFolder = folder.path().u8string();
    environment.executable = (games / "orvane.exe").u8string();
    environment.appData = appData.u8string();
    environment.conventions = datalocation::Conventions::Windows;

    const fs::path workingFolder = fs::current_path();
    const std::string settingsFile = kb::Settings::fileName;
    const datalocation::Choice choice = datalocation::choose(environment);
    ASSERT_EQ(choice.outcome, Outcome::Installed);
    ASSERT_TRUE(datalocation::apply(choice));
    EXPECT_TRUE(fs::equivalent(fs::current_path(), games));

    kb::Settings::load();
    kb::Settings::root["vsync"] = false;
    const bool saved = kb::Settings::save();
    kb::Settings::root = Json::Value();
    kb::Settings::load();
    const bool vsync = kb::Settings::root["vsync"].asBool();
    fs::current_path(workingFolder);
    kb::Settings::fileName = settingsFile;

    EXPECT_TRUE(saved);
    EXPECT_TRUE(fs::is_regular_file(appData / "Orvane" / "settings.cfg"));
    EXPECT_FALSE(vsync) << "the settings read back are the ones written";
    EXPECT_FALSE(fs::exists(games / "settings.cfg")) << "nothing is written into the install folder";
}
