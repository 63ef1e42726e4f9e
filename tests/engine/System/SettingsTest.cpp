/*
 * Checks how the settings document is read, repaired, changed and saved, by comparing whole file
 * texts and the exact reports. A test usually writes a file, calls load, and looks at three
 * things: the document in memory, what is on disk, and what was logged. The document and the file
 * name are static members of Settings, so the fixture points them at a folder of its own and puts
 * them back. The tables of cases cover three fates of a file: repaired in memory, set aside as
 * unreadable, or kept unchanged through saving and reloading.
 */
#include "support/FixedVideoModes.hpp"
#include "support/Reports.hpp"
#include "support/SameJson.hpp"
#include "support/TempFolder.hpp"

#include <kobal/System/Log.hpp>
#include <kobal/System/Settings.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

using kb::Settings;

namespace
{
// What a first start writes on a 1920 x 1080 desktop.
const char* const DefaultFile = "{\n"
                                "   \"fullscreen\" : 0,\n"
                                "   \"reduceFlashes\" : false,\n"
                                "   \"resolution\" : {\n"
                                "      \"full\" : [ 1920, 1080 ],\n"
                                "      \"window\" : [ 1600, 900 ]\n"
                                "   },\n"
                                "   \"screenEffects\" : true,\n"
                                "   \"screenShake\" : 100,\n"
                                "   \"volume\" : {\n"
                                "      \"music\" : 50.0,\n"
                                "      \"sound\" : 90.0\n"
                                "   },\n"
                                "   \"vsync\" : true\n"
                                "}\n";

// Gives each test its own folder, a fixed list of video modes and a collector for the reports, so
// that neither the player's real file nor the machine's monitor plays a part.
class SettingsTest : public ::testing::Test
{
protected:
    // The members are built before this body runs, so the folder exists when its path is taken,
    // and the modes and the report collector are in place before a test can load.
    SettingsTest() { Settings::fileName = folder.file("settings.cfg"); }
    ~SettingsTest() override
    {
        Settings::fileName = "settings.cfg";
        // An empty document keeps the next test from seeing values that this one loaded or set.
        Settings::root = Json::Value();
    }

    std::string fileText() const { return test::readText(Settings::fileName); }

    test::TempFolder folder;
    test::FixedVideoModes modes = test::FixedVideoModes::fullHd();
    test::Reports reports;
};

// Changes the first occurrence and returns the edited copy. The text must contain what is looked
// for: otherwise find gives npos and replace throws, so a case that no longer matches the defaults
// cannot pass unnoticed.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    text.replace(text.find(from), from.size(), to);
    return text;
}

// Describes an expected file as the defaults with one difference, so a setting added to
// DefaultFile reaches the cases built on it without editing them.
std::string defaultsWith(const std::string& from, const std::string& to)
{
    return replaced(DefaultFile, from, to);
}
} // namespace

TEST_F(SettingsTest, FirstStartWritesTheDefaultsAtOnce)
{
    Settings::load();
    EXPECT_EQ(fileText(), DefaultFile);
    // A missing file is the normal first start and is not worth a report.
    EXPECT_TRUE(reports.all().empty());
}

// One faulty or incomplete file and what must come of it.
struct RepairCase
{
    // Becomes part of the test's name, so it may hold just letters, digits and underscores.
    const char* name;
    const char* file;
    // The whole file as it must read after the save, including the parts that were filled in.
    std::string savedText;
    // In the order the warnings are given, with nested keys written as a path such as
    // volume/sound. Values that are merely missing or clamped are not listed, as they draw no
    // warning.
    std::vector<std::string> warnedKeys;
};

class SettingsRepairTest : public SettingsTest, public ::testing::WithParamInterface<RepairCase>
{
};

// A repaired document keeps what is valid, fills in what is missing, and replaces each wrong value by its
// default with one warning naming the key. The repair reaches the file only at the next save.
TEST_P(SettingsRepairTest, RepairsTheDocumentAndWarnsOncePerWrongKey)
{
    const RepairCase& repair = GetParam();
    // The text goes in as the player might have written it; the repair happens in memory, and the
    // check after load compares the file with this same text.
    test::writeText(Settings::fileName, repair.file);

    Settings::load();
    EXPECT_EQ(fileText(), repair.file) << "loading must not write the file";

    ASSERT_EQ(reports.all().size(), repair.warnedKeys.size());
    for (std::size_t i = 0; i < repair.warnedKeys.size(); ++i)
    {
        EXPECT_EQ(reports.all()[i].level, kb::Log::Warning);
        // The quotes belong to the search: without them, 'volume' would also be found in a warning
        // about 'volume/sound'.
        EXPECT_NE(reports.all()[i].text.find("'" + repair.warnedKeys[i] + "'"), std::string::npos)
            << reports.all()[i].text;
    }

    ASSERT_TRUE(Settings::save());
    EXPECT_EQ(fileText(), repair.savedText);
}

// Numbers out of range are clamped silently: music at 150 becomes 100.0, and the missing sound
// becomes 90.0. Values of the wrong type give way to the default with a warning: sound as "loud"
// becomes 90.0 while music stays at 20. Types are strict, so 0 is not false and 1 is not true.
// Keys are saved in alphabetical order, which is why player lands after fullscreen and flashColour
// before it. Warnings follow the order in which load checks the settings, not the order in the
// file: vsync comes before screenEffects.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsRepairTest,
    ::testing::Values(
        RepairCase{"MusicAboveRangeIsClampedAndTheRestFilledIn",
                   R"({"volume": {"music": 150}})",
                   defaultsWith("\"music\" : 50.0", "\"music\" : 100.0"),
                   {}},
        RepairCase{"NegativeSoundIsClampedToZero",
                   R"({"volume": {"sound": -5}})",
                   defaultsWith("\"sound\" : 90.0", "\"sound\" : 0.0"),
                   {}},
        RepairCase{"HugeVolumeIsClamped",
                   R"({"volume": {"music": 1e40, "sound": 12}})",
                   defaultsWith("\"music\" : 50.0,\n      \"sound\" : 90.0",
                                "\"music\" : 100.0,\n      \"sound\" : 12.0"),
                   {}},
        RepairCase{"ResolutionsAreNotComparedWithTheModes",
                   R"({"resolution": {"window": [640, 480]}})",
                   defaultsWith("[ 1600, 900 ]", "[ 640, 480 ]"),
                   {}},
        RepairCase{"UnknownKeysAreKept",
                   R"({"fullscreen": 2, "player": {"name": "Ada"}})",
                   defaultsWith("\"fullscreen\" : 0,\n",
                                "\"fullscreen\" : 2,\n   \"player\" : {\n      \"name\" : "
                                "\"Ada\"\n   },\n"),
                   {}},
        RepairCase{"VolumeAsText",
                   R"({"volume": {"sound": "loud", "music": 20}})",
                   defaultsWith("\"music\" : 50.0", "\"music\" : 20.0"),
                   {"volume/sound"}},
        RepairCase{"VolumeNotAnObject", R"({"volume": 3})", DefaultFile, {"volume"}},
        RepairCase{"ResolutionNotAnObject", R"({"resolution": [1280, 720]})", DefaultFile, {"resolution"}},
        RepairCase{"ResolutionOfOneNumber",
                   R"({"resolution": {"window": [1280], "full": [1920, 1080]}})",
                   DefaultFile,
                   {"resolution/window"}},
        RepairCase{"ResolutionWithNegativeAndText",
                   R"({"resolution": {"window": [-1280, 720], "full": ["a", 1]}})",
                   DefaultFile,
                   {"resolution/window", "resolution/full"}},
        RepairCase{"ZeroSizedResolution",
                   R"({"resolution": {"window": [0, 0]}})",
                   DefaultFile,
                   {"resolution/window"}},
        RepairCase{"VsyncOffIsKeptBesideAnUnknownKey",
                   R"({"vsync": false, "vsyncInterval": 2})",
                   defaultsWith("\"vsync\" : true", "\"vsync\" : false,\n   \"vsyncInterval\" : 2"),
                   {}},
        RepairCase{"VsyncAsTextBesideAnUnknownKey",
                   R"({"vsync": "off", "vsyncInterval": 2})",
                   defaultsWith("\"vsync\" : true", "\"vsync\" : true,\n   \"vsyncInterval\" : 2"),
                   {"vsync"}},
        RepairCase{"VsyncAsZeroIsNotFalse", R"({"vsync": 0})", DefaultFile, {"vsync"}},
        RepairCase{"AFileFromBeforeTheComfortSettingsGainsThem",
                   R"({"fullscreen": 0, "resolution": {"full": [1920, 1080], "window": [1600, 900]},
                       "volume": {"music": 50, "sound": 90}, "vsync": true})",
                   DefaultFile,
                   {}},
        RepairCase{"ComfortSettingsAreKept",
                   R"({"screenShake": 35, "reduceFlashes": true})",
                   replaced(defaultsWith("\"reduceFlashes\" : false", "\"reduceFlashes\" : true"),
                            "\"screenShake\" : 100", "\"screenShake\" : 35"),
                   {}},
        RepairCase{"ScreenShakeAboveRangeIsClamped", R"({"screenShake": 250})", DefaultFile, {}},
        RepairCase{"NegativeScreenShakeIsClampedToZero",
                   R"({"screenShake": -20})",
                   defaultsWith("\"screenShake\" : 100", "\"screenShake\" : 0"),
                   {}},
        RepairCase{"ScreenShakeIsRoundedToAWholePercent",
                   R"({"screenShake": 42.6})",
                   defaultsWith("\"screenShake\" : 100", "\"screenShake\" : 43"),
                   {}},
        RepairCase{"ScreenShakeAsText", R"({"screenShake": "half"})", DefaultFile, {"screenShake"}},
        RepairCase{
            "ScreenShakeOffAsFalseIsNotZero", R"({"screenShake": false})", DefaultFile, {"screenShake"}},
        RepairCase{"ReduceFlashesAsOneIsNotTrue", R"({"reduceFlashes": 1})", DefaultFile, {"reduceFlashes"}},
        RepairCase{"ScreenEffectsOffAreKept",
                   R"({"screenEffects": false})",
                   defaultsWith("\"screenEffects\" : true", "\"screenEffects\" : false"),
                   {}},
        RepairCase{"ScreenEffectsAsTextAreNotOff",
                   R"({"screenEffects": "off", "vsync": 0})",
                   DefaultFile,
                   {"vsync", "screenEffects"}},
        RepairCase{
            "ReduceFlashesAsTextBesideAnUnknownKey",
            R"({"reduceFlashes": "yes", "flashColour": "red"})",
            defaultsWith("\"fullscreen\" : 0,\n", "\"flashColour\" : \"red\",\n   \"fullscreen\" : 0,\n"),
            {"reduceFlashes"}},
        RepairCase{"NegativeScreenMode", R"({"fullscreen": -1})", DefaultFile, {"fullscreen"}},
        RepairCase{"ScreenModeAsText", R"({"fullscreen": "yes"})", DefaultFile, {"fullscreen"}},
        RepairCase{"TopLevelNotAnObject", R"([1, 2, 3])", DefaultFile, {"(top level)"}},
        RepairCase{"TopLevelNumber", "7", DefaultFile, {"(top level)"}}),
    [](const ::testing::TestParamInfo<RepairCase>& info) { return info.param.name; });

// A file that cannot be parsed at all, as opposed to one that parses but holds wrong values.
struct UnreadableCase
{
    const char* name;
    // A std::string, since some cases are built from the defaults or from thousands of brackets.
    std::string file;
};

class SettingsParseErrorTest : public SettingsTest, public ::testing::WithParamInterface<UnreadableCase>
{
protected:
    // The name of the first copy, which carries no number. Each test has a fresh folder, so no
    // earlier copy can be in the way.
    std::string keptName() const { return Settings::fileName + ".unreadable"; }
};

// A slip of the keyboard must not cost the player's settings: the file the game cannot read is kept beside
// it, the report names the copy, and only then does the game go on with the defaults.
TEST_P(SettingsParseErrorTest, KeepsTheFileAsideReportsItAndWritesTheDefaults)
{
    test::writeText(Settings::fileName, GetParam().file);
    Settings::load();

    // One report covers the whole event; the single settings that fall back to defaults are not
    // listed as well.
    ASSERT_EQ(reports.all().size(), 1u);
    EXPECT_EQ(reports.all()[0].level, kb::Log::Error);
    EXPECT_EQ(reports.all()[0].text, "Parse error in settings file '" + Settings::fileName +
                                         "'. It is kept as '" + keptName() + "'; using the defaults.");
    EXPECT_EQ(test::readText(keptName()), GetParam().file);
    // Unlike a repaired file, which waits for the next save, this one is replaced by the defaults
    // during the load. That is acceptable because the copy already holds the original text.
    EXPECT_EQ(fileText(), DefaultFile);
}

// 1e400 and 1e999 do not fit into a double, so the file fails to parse, whereas the 1e40 of the
// repair cases fits and is clamped. A single missing comma is enough to make the whole file
// unreadable. The 3000 nested brackets are balanced and well formed but too deep for the reader;
// they must end as an ordinary parse error like the others.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsParseErrorTest,
    ::testing::Values(
        UnreadableCase{"NotJson", "not json at all"}, UnreadableCase{"Truncated", "{\"volume\": "},
        UnreadableCase{"NumberOutOfRange", "{\"a\": 1e400}"},
        UnreadableCase{"InfiniteScreenShake",
                       replaced(DefaultFile, "\"screenShake\" : 100", "\"screenShake\" : 1e999")},
        UnreadableCase{"MissingComma", replaced(DefaultFile, "\"fullscreen\" : 0,", "\"fullscreen\" : 0")},
        UnreadableCase{"UnclosedNesting", std::string(5000, '[')},
        UnreadableCase{"NestedTooDeep", std::string(3000, '[') + std::string(3000, ']')}),
    [](const ::testing::TestParamInfo<UnreadableCase>& info) { return info.param.name; });

// An empty file holds nothing to keep.
TEST_F(SettingsTest, AnEmptyFileIsReplacedByTheDefaultsWithoutACopy)
{
    // A file of nothing but spaces, tabs and line ends counts as empty too.
    const std::vector<std::string> empties = {"", " \n\t"};
    for (const std::string& empty : empties)
    {
        test::writeText(Settings::fileName, empty);
        Settings::load();
        EXPECT_EQ(fileText(), DefaultFile);
    }
    // One warning for each load, and a warning instead of an error, since nothing of the player's
    // was lost.
    ASSERT_EQ(reports.all().size(), empties.size());
    for (const test::Report& report : reports.all())
    {
        EXPECT_EQ(report.level, kb::Log::Warning);
        EXPECT_EQ(report.text,
                  "The settings file '" + Settings::fileName + "' is empty; using the defaults.");
    }
    EXPECT_FALSE(std::filesystem::exists(Settings::fileName + ".unreadable"));
}

// A copy kept at an earlier start is never overwritten: each later one gets the next free number.
TEST_F(SettingsTest, EveryUnreadableFileGetsACopyOfItsOwn)
{
    // The three texts differ, so the checks can tell which copy holds which file and would notice
    // one written over another.
    const std::vector<std::string> slips = {"{\"vsync\": tru}", "{\"vsync\": fals}", "{,}"};
    const std::vector<std::string> kept = {Settings::fileName + ".unreadable",
                                           Settings::fileName + ".unreadable-2",
                                           Settings::fileName + ".unreadable-3"};
    for (const std::string& slip : slips)
    {
        // The load before has put the defaults in this place, so the broken text has to be written
        // anew each time.
        test::writeText(Settings::fileName, slip);
        Settings::load();
    }
    ASSERT_EQ(reports.all().size(), slips.size());
    for (std::size_t i = 0; i < slips.size(); ++i)
    {
        EXPECT_EQ(test::readText(kept[i]), slips[i]);
        // The report must name the copy made in that round, with its number, so that the player
        // finds the right one.
        EXPECT_NE(reports.all()[i].text.find("'" + kept[i] + "'"), std::string::npos)
            << reports.all()[i].text;
    }
}

// A start after a kill during a save clears what that save left; nothing else that looks like it.
TEST_F(SettingsTest, AStartRemovesTheTemporariesOfAnInterruptedSaveOnly)
{
    // A temporary is known by the settings file's name, then .tmp- and then digits up to the end.
    // The other names each miss that in one way: letters after the dash, nothing after it, a
    // letter behind the digits, or a different beginning.
    const std::vector<std::string> stale = {"settings.cfg.tmp-12345", "settings.cfg.tmp-1"};
    const std::vector<std::string> others = {
        "settings.cfg.tmp-notes.txt", "settings.cfg.tmp-",         "mine.tmp",
        "settings.cfg.tmp-12x",       "records.cfg.tmp-12345.bak", "settings.cfg.unreadable"};
    for (const auto& name : stale)
        test::writeText(folder.file(name), "{\"half\": ");
    for (const auto& name : others)
        test::writeText(folder.file(name), "mine");
    // The name alone does not condemn a file: it must also be old. An hour back is old enough,
    // while settings.cfg.tmp-777 below fits the name but was written just now and has to stay.
    const auto longAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    // Set after the writing, because writing to a file renews its time.
    for (const auto& name : stale)
        std::filesystem::last_write_time(folder.file(name), longAgo);
    test::writeText(folder.file("settings.cfg.tmp-777"), "being written by a game that runs too");

    Settings::load();

    for (const auto& name : stale)
        EXPECT_FALSE(std::filesystem::exists(folder.file(name))) << name;
    for (const auto& name : others)
        EXPECT_EQ(test::readText(folder.file(name)), "mine") << name;
    EXPECT_TRUE(std::filesystem::exists(folder.file("settings.cfg.tmp-777"))) << "a fresh one may be in use";
}

TEST_F(SettingsTest, CommentsSurviveLoadAndSave)
{
    // The comment stands before the opening brace, outside any key, and must come back in that
    // place.
    test::writeText(Settings::fileName, "// the player's choices\n" + std::string(DefaultFile));
    Settings::load();
    Settings::save();
    const std::string once = fileText();
    EXPECT_NE(once.find("// the player's choices\n{"), std::string::npos) << once;

    Settings::load();
    Settings::save();
    // Comparing two saves catches slow drift, such as a blank line added beside the comment each
    // time the file is written.
    EXPECT_EQ(fileText(), once) << "a second round trip changes nothing";
}

TEST_F(SettingsTest, UnwritableFolderIsReportedAndTheDocumentKept)
{
    Settings::load();
    // The name changes after the load, so a valid document is in memory and just the writing can
    // fail. The folder is not there, and save does not create it.
    Settings::fileName = folder.file("missing-folder/settings.cfg");
    Settings::setMusicVolume(33.f);

    EXPECT_FALSE(Settings::save());
    ASSERT_EQ(reports.all().size(), 1u);
    EXPECT_EQ(reports.all()[0].level, kb::Log::Error);
    EXPECT_EQ(reports.all()[0].text,
              "Unable to open settings file '" + Settings::fileName + "' for writing!");
    // A failed save costs the player nothing in the running game: the new volume stays in effect.
    EXPECT_FLOAT_EQ(Settings::musicVolume(), 33.f);
}

TEST_F(SettingsTest, AFailedReplacementLeavesTheOldFileAndNoTemporaryBehind)
{
    // A folder in the file's place makes the final rename fail after the new text was written.
    std::filesystem::create_directories(folder.file("settings.cfg/keep"));
    // The folder in the file's place is not empty, so a rename cannot put a file there.
    EXPECT_FALSE(Settings::save());
    EXPECT_EQ(reports.count("for writing!"), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("settings.cfg/keep")));

    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path()))
        ++entries;
    // The one entry is the settings.cfg folder itself; a temporary left beside it would make two.
    EXPECT_EQ(entries, 1u);
}

TEST_F(SettingsTest, SettersChangeOnlyMemoryUntilSaved)
{
    Settings::load();
    // Setters clamp as load does: 150 becomes 100 and -3 becomes 0.
    Settings::setMusicVolume(150.f);
    Settings::setSoundVolume(-3.f);
    // True selects the full-screen size; the check after the save finds these numbers under
    // "full", while the window size keeps its default.
    Settings::setResolution(true, 1280, 720);
    EXPECT_TRUE(Settings::vsync());
    Settings::setVsync(false);
    Settings::setScreenShake(-10.f);
    Settings::setReduceFlashes(true);
    EXPECT_TRUE(Settings::screenEffects());
    Settings::setScreenEffects(false);
    // After all these setters the file still reads as the defaults.
    EXPECT_EQ(fileText(), DefaultFile);
    EXPECT_FLOAT_EQ(Settings::musicVolume(), 100.f);
    EXPECT_FLOAT_EQ(Settings::soundVolume(), 0.f);
    EXPECT_FALSE(Settings::vsync());
    EXPECT_FLOAT_EQ(Settings::screenShake(), 0.f);
    EXPECT_TRUE(Settings::reduceFlashes());
    EXPECT_FALSE(Settings::screenEffects());
    // 62.4 goes down to 62, while the 42.6 of the repair cases goes up to 43: the nearest whole
    // number is taken in both directions.
    Settings::setScreenShake(62.4f);
    EXPECT_FLOAT_EQ(Settings::screenShake(), 62.f) << "a whole percent";
    Settings::setScreenShake(140.f);
    EXPECT_FLOAT_EQ(Settings::screenShake(), 100.f);

    Settings::save();
    // Mode 1 uses the full-screen size set above; 32 is the colour depth in bits per pixel.
    EXPECT_EQ(Settings::videoMode(1), sf::VideoMode(1280, 720, 32));
    EXPECT_NE(fileText().find("\"full\" : [ 1280, 720 ]"), std::string::npos);
    EXPECT_NE(fileText().find("\"vsync\" : false"), std::string::npos);
    EXPECT_NE(fileText().find("\"reduceFlashes\" : true"), std::string::npos);
    EXPECT_NE(fileText().find("\"screenEffects\" : false"), std::string::npos);
}

// This setter writes the file at once, unlike the others tested above, so no save is called before
// the file is read. Valid modes are 0, 1 and 2.
TEST_F(SettingsTest, ScreenModeOutsideTheThreeIsStoredAsWindowedAndSaved)
{
    Settings::load();
    Settings::setScreenMode(1);
    EXPECT_NE(fileText().find("\"fullscreen\" : 1"), std::string::npos);
    Settings::setScreenMode(7);
    EXPECT_EQ(Settings::screenMode(), 0u);
    // 7 is stored as 0, the default, so the file is back to exactly the text of a first start.
    EXPECT_EQ(fileText(), DefaultFile);
}

TEST_F(SettingsTest, VideoModeOfEachScreenMode)
{
    test::writeText(Settings::fileName, R"({"resolution": {"window": [1000, 700], "full": [3000, 2000]}})");
    Settings::load();
    EXPECT_EQ(Settings::videoMode(0), sf::VideoMode(1000, 700, 32));
    EXPECT_EQ(Settings::videoMode(1), sf::VideoMode(3000, 2000, 32)) << "not listed, still returned";
    // Mode 2 takes the desktop's size and ignores both sizes in the document.
    EXPECT_EQ(Settings::videoMode(2), sf::VideoMode(1920, 1080, 32));
    // There is no mode 3, and the answer is an empty video mode instead of a fallback.
    EXPECT_EQ(Settings::videoMode(3), sf::VideoMode(0, 0, 0));
}

namespace
{
// Reads through a const reference, so that looking up a missing key gives a null value and does
// not add the key to the document. A missing website and one that is not text both give an empty
// string.
std::string websiteOf(const Json::Value& root)
{
    const Json::Value& website = root["website"];
    return website.isString() ? website.asString() : "";
}

// These are the reasons as the reports word them, so they must match the messages letter for
// letter. A member of an object can be at fault by its name or its text; an element of an array
// has no name, hence the separate wording.
const std::string NulName = "a name with a NUL character";
const std::string NotUtf8 = "a name or text that is not UTF-8";
const std::string NotUtf8Text = "a text that is not UTF-8";
} // namespace

// One entry that a report must name, and the reason it must give.
struct LeftOut
{
    std::string key;
    std::string why;
};

// A file that is saved and reloaded, with the entries that may go missing on the way.
struct RoundTripCase
{
    const char* name;
    std::string file;
    /// What cannot be saved as it is: each is reported once and left out.
    std::vector<LeftOut> leftOut;
};

// The helper does not ask for the parameter, so plain TEST_F tests, which have none, can use it as
// well.
class SettingsRoundTripTest : public SettingsTest, public ::testing::WithParamInterface<RoundTripCase>
{
protected:
    // Saves and reloads twice; neither changes the document's values nor a setting the game reads.
    void expectSavedAsLoaded()
    {
        // The second round starts from a file this program wrote itself, so it catches changes
        // that appear only when a save is repeated.
        for (int round = 0; round < 2; ++round)
        {
            // A copy, because the load below replaces the document it is compared with.
            const Json::Value loaded = Settings::root;
            const unsigned mode = Settings::screenMode();
            const float music = Settings::musicVolume();
            ASSERT_TRUE(Settings::save());
            Settings::load();
            EXPECT_TRUE(test::sameJson(Settings::root, loaded)) << "round " << round << ":\n" << fileText();
            EXPECT_EQ(Settings::screenMode(), mode);
            EXPECT_FLOAT_EQ(Settings::musicVolume(), music);
            // The text is compared on its own as well, so that a change to the characters inside
            // it would show.
            EXPECT_EQ(websiteOf(Settings::root), websiteOf(loaded));
        }
    }
};

// Whatever the file held, saving it and loading it again gives the same settings: a save never changes
// the settings in effect.
TEST_P(SettingsRoundTripTest, ASaveNeverChangesWhatAReloadGives)
{
    test::writeText(Settings::fileName, GetParam().file);
    Settings::load();
    expectSavedAsLoaded();

    // The file is loaded three times and saved twice, yet each entry is reported once: what the
    // first load leaves out is no longer in the document that gets saved, so the reloads do not
    // meet it again.
    ASSERT_EQ(reports.all().size(), GetParam().leftOut.size())
        << (reports.all().empty() ? "" : reports.all()[0].text);
    for (std::size_t i = 0; i < GetParam().leftOut.size(); ++i)
    {
        EXPECT_EQ(reports.all()[i].level, kb::Log::Error);
        EXPECT_EQ(reports.all()[i].text, "Invalid key '" + GetParam().leftOut[i].key +
                                             "' in settings file '" + Settings::fileName +
                                             "': " + GetParam().leftOut[i].why + " is left out.");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsRoundTripTest,
    ::testing::Values(
        RoundTripCase{"Defaults", DefaultFile, {}},
        RoundTripCase{"CommentsAndUnknownKeys",
                      "// mine\n{\"fullscreen\": 1, /* why */ \"player\": {\"name\": \"Ada\\u0000\"}}",
                      {}},
        RoundTripCase{"NulInAScreenModeKey",
                      R"({"fullscreen": 2, "fullscreen\u0000": 1})",
                      {{"fullscreen\\u0000", NulName}}},
        RoundTripCase{"NulInAVolumeKey",
                      R"({"volume": {"music\u0000x": 80, "music": 20}})",
                      {{"volume/music\\u0000x", NulName}}},
        RoundTripCase{"NulInAKeyInsideAnArray",
                      R"({"list": [1, {"a\u0000": 1, "a": 2}]})",
                      {{"list/1/a\\u0000", NulName}}},
        RoundTripCase{"NulOnlyKey", R"({"\u0000": {"\u0000": 3}})", {{"\\u0000", NulName}}},
        RoundTripCase{"LineCommentsEndingInSpaces",
                      "{\"fullscreen\": 1, // windowed, please   \n\"volume\": {\"music\": 20} //  \n}",
                      {}},
        RoundTripCase{"StrayByteInTheWebsite",
                      "{\"website\": \"exa\xf7mple.org\", \"fine\": \"gr\xc3\xbc\xc3\x9f \xf0\x9f\x9a\x80\"}",
                      {{"website", NotUtf8}}},
        RoundTripCase{"StrayByteInAKey", "{\"vol\xf7me\": {\"music\": 3}}", {{"vol\\xf7me", NotUtf8}}},
        RoundTripCase{"OverlongAndSurrogateTexts",
                      "{\"list\": [\"\xc0\xaf\", \"ok\", \"\xed\xa0\x80\"], \"cut\": \"\xe2\x82\"}",
                      {{"cut", NotUtf8}, {"list/2", NotUtf8Text}, {"list/0", NotUtf8Text}}}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) { return info.param.name; });

// Files that once broke the settings fuzzer (fuzz/): each keeps its values through saves.
TEST_F(SettingsRoundTripTest, FuzzFindingsKeepTheirValuesThroughSaves)
{
    for (const auto& entry : std::filesystem::directory_iterator(ORVANE_TEST_FIXTURES "/fuzz/settings"))
    {
        // Adds the name of the fixture file to any failure below, since the loop runs through many
        // files in one test.
        SCOPED_TRACE(entry.path().filename().string());
        // The previous round left a settings file in this place, and without overwrite_existing
        // the copy would throw.
        std::filesystem::copy_file(entry.path(), Settings::fileName,
                                   std::filesystem::copy_options::overwrite_existing);
        Settings::load();
        // Just the values are checked here, not the reports, as the files differ in what load has
        // to say about them.
        expectSavedAsLoaded();
    }
}
