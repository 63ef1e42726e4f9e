/*
 * Checks how datalocation::choose picks the folder to run in and the settings file, using real
 * folder trees built in a temporary folder. A LocationCase describes both sides of a check: the
 * fixture's constructor builds its tree, environment() turns its other fields into the input, and
 * the parameterised test compares the returned Choice with its last three fields. The message
 * tests at the end skip the fixture and fix the exact wording of the no-data line. Environment is
 * filled by position: working folder, executable path, XDG data folder, home.
 */
#include "support/TempFolder.hpp"

#include "DataLocation.hpp"

#include <gtest/gtest.h>

#include <filesystem>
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
    // Becomes the last part of the test's name in GoogleTest, so it must be unique in the suite
    // and hold only characters that are valid there.
    const char* name;
    Data local;              // in <tmp>/work, the working folder
    Data installed;          // in <tmp>/prefix/share/orvane, the executable being <tmp>/prefix/bin/orvane
    bool executableKnown;    // false: /proc/self/exe could not be read
    const char* xdgDataHome; // as the environment gives it
    const char* home;
    Outcome outcome;
    // Null means that no folder may be chosen; the test then expects an empty string.
    const char* workingFolder; // under <tmp>
    // Compared exactly as written, not placed under <tmp>: "settings.cfg" stays relative, while
    // the installed cases expect an absolute path.
    const char* settingsFile;
};

// GoogleTest finds this operator through the type's namespace and prints the case by name when a
// check fails, rather than as raw bytes.
std::ostream& operator<<(std::ostream& out, const LocationCase& c)
{
    return out << c.name;
}

void makeData(const fs::path& folder, Data data)
{
    // Not even an empty data/ is made, so None differs from Unrelated by the folder itself.
    if (data == Data::None)
        return;
    fs::create_directories(folder / "data");
    // The file name alone tells Game from Unrelated, as both get the same content. The expected
    // outcomes therefore rest on loading.png being present, not on what is in it.
    test::writeText((folder / "data" / (data == Data::Game ? "loading.png" : "notes.txt")).string(), "x");
}

class DataLocationTest : public ::testing::TestWithParam<LocationCase>
{
protected:
    // The folder member already exists when this body runs. The working folder is created even
    // when it gets no data; of the executable only its bin folder is made, as the tests pass its
    // path merely as text.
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
        // An unknown executable is handed over as an empty path, which leaves choose no prefix to
        // derive share/orvane from.
        return {work().string(), c.executableKnown ? executable : "", c.xdgDataHome, c.home};
    }

    test::TempFolder folder;
};
} // namespace

TEST_P(DataLocationTest, ChoosesTheFolderToRunInAndWhereTheSettingsLive)
{
    const LocationCase& c = GetParam();
    const datalocation::Choice choice = datalocation::choose(environment());
    EXPECT_EQ(choice.outcome, c.outcome);
    EXPECT_EQ(choice.workingFolder, c.workingFolder ? (folder.path() / c.workingFolder).string() : "");
    EXPECT_EQ(choice.settingsFile, c.settingsFile);
    // The message is for failures: it must be empty when a game can start and filled in for
    // NoSettingsFolder and NoData.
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
    const test::TempFolder folder;
    // Neither folder is created, so both lookups fail and both have to appear in the message.
    const fs::path games = folder.path() / "games";
    const fs::path usr = folder.path() / "usr";
    const datalocation::Choice choice =
        datalocation::choose({games.string(), (usr / "bin" / "orvane").string(), "", "/home/x"});
    EXPECT_EQ(choice.outcome, Outcome::NoData);
    // The second path comes from the executable's: <tmp>/usr/bin/orvane leads to
    // <tmp>/usr/share/orvane/data.
    EXPECT_EQ(choice.message, "Orvane cannot find its data: looked in " + (games / "data").string() +
                                  " and " + (usr / "share" / "orvane" / "data").string() +
                                  ". Start it from the folder that holds data/, or install it.");
}

TEST(DataLocationMessageTest, NamesOnlyTheWorkingFolderWhenTheExecutableIsUnknown)
{
    const test::TempFolder folder;
    // With the empty executable path the sentence must drop its " and ..." part rather than name a
    // made-up folder.
    const datalocation::Choice choice = datalocation::choose({folder.path().string(), "", "", "/home/x"});
    EXPECT_EQ(choice.message, "Orvane cannot find its data: looked in " + (folder.path() / "data").string() +
                                  ". Start it from the folder that holds data/, or install it.");
}
