#include "Runs/Records.hpp"
#include "support/Reports.hpp"
#include "support/TempFolder.hpp"

#include <kobal/System/Log.hpp>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace
{
using Figures = std::array<int, 4>; // wave, seconds, destroyed, bosses

Figures figuresOf(const RunFigures& run)
{
    return {run.wave, run.seconds, run.destroyed, run.bosses};
}

RunFigures run(int wave, int seconds, int destroyed, int bosses)
{
    RunFigures figures;
    figures.wave = wave;
    figures.seconds = seconds;
    figures.destroyed = destroyed;
    figures.bosses = bosses;
    return figures;
}

/// The file as a game before the difficulties wrote it: the four records of its one game at the top level.
std::string flat(const Figures& best)
{
    return "{\n   \"bestWave\" : " + std::to_string(best[0]) +
           ",\n   \"longestSeconds\" : " + std::to_string(best[1]) +
           ",\n   \"mostBosses\" : " + std::to_string(best[3]) +
           ",\n   \"mostDestroyed\" : " + std::to_string(best[2]) + "\n}\n";
}

std::string object(const char* name, const Figures& best)
{
    return "   \"" + std::string(name) + "\" : {\n      \"bestWave\" : " + std::to_string(best[0]) +
           ",\n      \"longestSeconds\" : " + std::to_string(best[1]) +
           ",\n      \"mostBosses\" : " + std::to_string(best[3]) +
           ",\n      \"mostDestroyed\" : " + std::to_string(best[2]) + "\n   }";
}

/// The file as the game writes it: Standard's records, and Gentle's when given, and nothing else.
std::string written(const Figures& standard)
{
    return "{\n" + object("Standard", standard) + "\n}\n";
}

std::string written(const Figures& standard, const Figures& gentle)
{
    return "{\n" + object("Gentle", gentle) + ",\n" + object("Standard", standard) + "\n}\n";
}

constexpr Figures None = {0, 0, 0, 0};

class RecordsTest : public ::testing::Test
{
protected:
    std::string path() const { return folder.file("records.cfg"); }
    bool fileExists() const { return std::filesystem::exists(path()); }
    std::string fileText() const { return test::readText(path()); }

    test::TempFolder folder;
    test::Reports reports;
};

struct ExpectedReport
{
    unsigned level;
    std::string fragment;
};

struct LoadCase
{
    const char* name;
    std::optional<std::string> file; ///< none: no file at all
    Figures best;
    std::vector<ExpectedReport> reports;
    bool keptAside = false; ///< the file is kept as "records.cfg.unreadable", which the report names
    Figures gentle = None;
};

class RecordsLoadTest : public RecordsTest, public ::testing::WithParamInterface<LoadCase>
{
};
} // namespace

// Whatever the file holds, loading gives records the game can hold: what is valid stays, a wrong value
// counts as no record with one warning naming its key, a file that is not JSON is one error. Loading writes
// the file only when it had to keep it aside.
TEST_P(RecordsLoadTest, KeepsWhatIsValidAndReportsEachWrongValueOnce)
{
    const LoadCase& c = GetParam();
    if (c.file)
        test::writeText(path(), *c.file);

    Records records;
    records.load(path());

    EXPECT_EQ(figuresOf(records.best(Difficulty::Standard)), c.best);
    EXPECT_EQ(figuresOf(records.best(Difficulty::Gentle)), c.gentle);
    ASSERT_EQ(reports.all().size(), c.reports.size());
    for (std::size_t i = 0; i < c.reports.size(); ++i)
    {
        EXPECT_EQ(reports.all()[i].level, c.reports[i].level) << reports.all()[i].text;
        EXPECT_NE(reports.all()[i].text.find(c.reports[i].fragment), std::string::npos)
            << reports.all()[i].text;
        EXPECT_NE(reports.all()[i].text.find("records file '" + path() + "'"), std::string::npos)
            << "the report names the file: " << reports.all()[i].text;
    }
    EXPECT_EQ(fileExists(), c.file.has_value());
    const std::string kept = path() + ".unreadable";
    EXPECT_EQ(std::filesystem::exists(kept), c.keptAside);
    if (c.keptAside)
    {
        EXPECT_EQ(test::readText(kept), *c.file);
        EXPECT_EQ(reports.count("'" + kept + "'"), 1u);
        // Put right at once: the next start has nothing to keep aside again.
        EXPECT_EQ(fileText(), written(c.best, c.gentle));
    }
    else if (c.file)
    {
        EXPECT_EQ(fileText(), *c.file);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, RecordsLoadTest,
    ::testing::Values(
        LoadCase{"Missing", std::nullopt, {0, 0, 0, 0}, {}}, LoadCase{"Empty", "", {0, 0, 0, 0}, {}},
        LoadCase{"Complete", written({31, 465, 512, 1}), {31, 465, 512, 1}, {}},
        LoadCase{"BothDifficulties",
                 written({31, 465, 512, 1}, {40, 600, 700, 2}),
                 {31, 465, 512, 1},
                 {},
                 false,
                 {40, 600, 700, 2}},
        // A game before the difficulties kept its figures at the top level: they were Standard's.
        LoadCase{"BeforeTheDifficulties", flat({31, 465, 512, 1}), {31, 465, 512, 1}, {}},
        LoadCase{"BothShapesTheBetterOfEach",
                 R"({"bestWave": 40, "mostBosses": 1, "Standard": {"bestWave": 31, "longestSeconds": 465}})",
                 {40, 465, 0, 1},
                 {}},
        LoadCase{"ADifficultyThatIsNoObject",
                 R"({"Gentle": 12, "Standard": {"bestWave": 3}})",
                 {3, 0, 0, 0},
                 {{kb::Log::Warning, "Invalid value for 'Gentle'"}}},
        LoadCase{"AWrongValueInADifficulty",
                 R"({"Gentle": {"bestWave": "9", "mostBosses": 2}})",
                 None,
                 {{kb::Log::Warning, "'bestWave' of 'Gentle'"}},
                 false,
                 {0, 0, 0, 2}},
        LoadCase{"SomeMissing", R"({"mostDestroyed": 40})", {0, 0, 40, 0}, {}},
        LoadCase{"WholeNumbersWrittenAsReals", R"({"bestWave": 12.0})", {12, 0, 0, 0}, {}},
        LoadCase{"CommentsAndOtherMembers",
                 "// my best\n{\"bestWave\": 7, \"theme\": \"dark\", \"history\": [3, 5, 7]}",
                 {7, 0, 0, 0},
                 {}},
        LoadCase{"Garbage",
                 "best wave: 31, longest: 7:45",
                 {0, 0, 0, 0},
                 {{kb::Log::Error, "Parse error in records file"}},
                 true},
        LoadCase{"TruncatedJson",
                 R"({"bestWave": 31, "longestSe)",
                 {31, 0, 0, 0},
                 {{kb::Log::Error, "Parse error"}},
                 true},
        LoadCase{"NestedTooDeep",
                 std::string(2000, '[') + std::string(2000, ']'),
                 {0, 0, 0, 0},
                 {{kb::Log::Error, "Parse error"}},
                 true},
        LoadCase{"TopLevelNotAnObject",
                 "[31, 465, 512, 0]",
                 {0, 0, 0, 0},
                 {{kb::Log::Warning, "Invalid top level"}},
                 true},
        LoadCase{"WrongTypes",
                 R"({"bestWave": "31", "longestSeconds": [465], "mostDestroyed": true, "mostBosses": null})",
                 {0, 0, 0, 0},
                 {{kb::Log::Warning, "'bestWave'"},
                  {kb::Log::Warning, "'longestSeconds'"},
                  {kb::Log::Warning, "'mostDestroyed'"},
                  {kb::Log::Warning, "'mostBosses'"}}},
        LoadCase{"Negative",
                 R"({"bestWave": -3, "mostDestroyed": 7})",
                 {0, 0, 7, 0},
                 {{kb::Log::Warning, "'bestWave'"}}},
        LoadCase{"Fraction",
                 R"({"longestSeconds": 12.5, "bestWave": 4})",
                 {4, 0, 0, 0},
                 {{kb::Log::Warning, "'longestSeconds'"}}},
        LoadCase{"Huge",
                 R"({"mostDestroyed": 1e40, "longestSeconds": 2147483648, "bestWave": 2147483647})",
                 {2147483647, 0, 0, 0},
                 {{kb::Log::Warning, "'longestSeconds'"}, {kb::Log::Warning, "'mostDestroyed'"}}},
        // Written back, the NUL would cut the name to "bestWave": a second one, which would win.
        LoadCase{"NulInAName",
                 "{\"bestWave\\u0000\": 99, \"bestWave\": 3}",
                 {3, 0, 0, 0},
                 {{kb::Log::Error, "Invalid key 'bestWave\\u0000'"}}}),
    [](const auto& info) { return std::string(info.param.name); });

namespace
{
struct SubmitCase
{
    const char* name;
    std::optional<std::string> before; ///< the file before the run; none: no file
    RunFigures run;
    Records::Beaten beaten;
    std::optional<std::string> after;             ///< the file after; none: the run wrote nothing
    Difficulty difficulty = Difficulty::Standard; ///< the run's
};

class RecordsSubmitTest : public RecordsTest, public ::testing::WithParamInterface<SubmitCase>
{
};

Records::Beaten flags(const char* bits) // wave, time, destroyed, bosses, as in the summary
{
    Records::Beaten beaten;
    for (std::size_t i = 0; i < beaten.size(); ++i)
        beaten[i] = bits[i] == '1';
    return beaten;
}
} // namespace

// A run raises the records of its difficulty that it beat, and only those; a record is beaten by more, never
// by as much. The file is written only when a record changed, keeping what else it held, and the figures of
// a game before the difficulties move into Standard's object.
TEST_P(RecordsSubmitTest, RaisesTheBeatenRecordsAndWritesTheFileOnlyThen)
{
    const SubmitCase& c = GetParam();
    if (c.before)
        test::writeText(path(), *c.before);
    Records records;
    records.load(path());

    const Records before = records;
    const Difficulty other = c.difficulty == Difficulty::Gentle ? Difficulty::Standard : Difficulty::Gentle;
    EXPECT_EQ(records.beatenBy(c.run, c.difficulty), c.beaten);
    EXPECT_TRUE(records.submit(c.run, c.difficulty));
    EXPECT_EQ(figuresOf(records.best(other)), figuresOf(before.best(other)));

    ASSERT_EQ(fileExists(), c.after.has_value() || c.before.has_value());
    if (fileExists())
    {
        EXPECT_EQ(fileText(), c.after ? *c.after : *c.before);
    }
    EXPECT_EQ(records.beatenBy(c.run, c.difficulty).none(), true) << "a run cannot beat itself";

    Records reloaded;
    reloaded.load(path());
    for (const Difficulty difficulty : difficulty::All)
        EXPECT_EQ(figuresOf(reloaded.best(difficulty)), figuresOf(records.best(difficulty)))
            << "the file holds what is in memory";
}

INSTANTIATE_TEST_SUITE_P(
    Runs, RecordsSubmitTest,
    ::testing::Values(
        SubmitCase{"TheFirstRunSetsEveryFigureItHas", std::nullopt, run(3, 40, 12, 0), flags("1110"),
                   written({3, 40, 12, 0})},
        SubmitCase{"OnlyTheBetterFiguresRise", written({31, 465, 512, 0}), run(40, 100, 600, 0),
                   flags("1010"), written({40, 465, 600, 0})},
        SubmitCase{"AGameBeforeTheDifficultiesMovesIntoStandard", flat({31, 465, 512, 0}),
                   run(40, 100, 600, 0), flags("1010"), written({40, 465, 600, 0})},
        SubmitCase{"AGentleRunRaisesGentlesRecordsAlone", written({31, 465, 512, 1}), run(3, 40, 12, 0),
                   flags("1110"), written({31, 465, 512, 1}, {3, 40, 12, 0}), Difficulty::Gentle},
        SubmitCase{"AGentleRunMovesTheOldFiguresIntoStandard", flat({31, 465, 512, 1}), run(3, 40, 12, 0),
                   flags("1110"), written({31, 465, 512, 1}, {3, 40, 12, 0}), Difficulty::Gentle},
        SubmitCase{"GentlesHigherRecordsDoNotCountForStandard", written({5, 50, 5, 0}, {31, 465, 512, 1}),
                   run(10, 100, 20, 0), flags("1110"), written({10, 100, 20, 0}, {31, 465, 512, 1})},
        SubmitCase{"EqualFiguresAreNoRecord", written({31, 465, 512, 1}), run(31, 465, 512, 1), flags("0000"),
                   std::nullopt},
        SubmitCase{"AWorseRunWritesNothing", written({31, 465, 512, 1}), run(2, 30, 0, 0), flags("0000"),
                   std::nullopt},
        SubmitCase{"ARunShorterThanASecondChangesNothing", std::nullopt, run(1, 0, 3, 0), flags("0000"),
                   std::nullopt},
        SubmitCase{"OtherMembersAndCommentsStay",
                   std::string("// my best\n{\"bestWave\": 3, \"theme\": \"dark\", \"history\": [3, 5]}"),
                   run(5, 10, 1, 0), flags("1110"),
                   // The styled writer opens a file that starts with a comment with an empty line.
                   std::string("\n// my best\n"
                               "{\n"
                               "   \"Standard\" : {\n"
                               "      \"bestWave\" : 5,\n"
                               "      \"longestSeconds\" : 10,\n"
                               "      \"mostBosses\" : 0,\n"
                               "      \"mostDestroyed\" : 1\n"
                               "   },\n"
                               "   \"history\" : [ 3, 5 ],\n"
                               "   \"theme\" : \"dark\"\n"
                               "}\n")},
        SubmitCase{"ABrokenValueIsReplaced", std::string(R"({"bestWave": "lots", "mostDestroyed": 9})"),
                   run(2, 5, 3, 0), flags("1100"), written({2, 5, 9, 0})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordsTest, ABrokenValueIsReportedOnceAndTheNextRecordPutsTheFileRight)
{
    test::writeText(path(), R"({"bestWave": -1, "mostDestroyed": 9})");
    Records records;
    records.load(path());
    EXPECT_EQ(reports.count("'bestWave'"), 1u);
    ASSERT_TRUE(records.submit(run(4, 20, 2, 0), Difficulty::Standard));

    Records again;
    again.load(path());
    EXPECT_EQ(reports.all().size(), 1u) << "nothing left to report";
    EXPECT_EQ(figuresOf(again.best(Difficulty::Standard)), (Figures{4, 20, 9, 0}));
}

// A folder that cannot take the file is reported once, not at the end of every game; the records of the
// session are kept in memory and reach the file once it can be written.
TEST_F(RecordsTest, AnUnwritableFolderIsReportedOnceAndTheRecordsAreKept)
{
    const std::string missing = folder.file("missing-folder/records.cfg");
    Records records;
    records.load(missing);

    EXPECT_FALSE(records.submit(run(5, 60, 10, 0), Difficulty::Standard));
    EXPECT_FALSE(records.submit(run(6, 70, 11, 0), Difficulty::Standard));
    ASSERT_EQ(reports.all().size(), 1u);
    EXPECT_EQ(reports.all()[0].level, kb::Log::Error);
    EXPECT_EQ(reports.all()[0].text.find("Unable to open records file '" + missing + "' for writing!"), 0u)
        << reports.all()[0].text;
    EXPECT_EQ(figuresOf(records.best(Difficulty::Standard)), (Figures{6, 70, 11, 0}));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "missing-folder"));

    std::filesystem::create_directory(folder.path() / "missing-folder");
    EXPECT_TRUE(records.submit(run(7, 10, 0, 0), Difficulty::Standard));
    Records reloaded;
    reloaded.load(missing);
    EXPECT_EQ(figuresOf(reloaded.best(Difficulty::Standard)), (Figures{7, 70, 11, 0}));
}

namespace
{
struct SalvageCase
{
    const char* name;
    std::string file;
    Figures best;          ///< what can still be read from it, Standard's
    Figures gentle = None; ///< and Gentle's
};

class RecordsSalvageTest : public RecordsTest, public ::testing::WithParamInterface<SalvageCase>
{
};

std::string cutShort(const std::string& text, std::size_t bytes)
{
    return text.substr(0, text.size() - bytes);
}

std::string cutAfter(const std::string& text, const std::string& part)
{
    return text.substr(0, text.find(part) + part.size());
}
} // namespace

// A file the game cannot read as a whole (cut short by a full disk or a copy that broke off, edited with a
// slip) still holds records that a short run must not undercut. A record is taken from it only where its
// number is whole and complete (followed by what may follow a number) and its key stands once; nothing is
// guessed. The file itself stays as the kept copy.
TEST_P(RecordsSalvageTest, KeepsTheRecordsThatCanStillBeReadAndNothingElse)
{
    test::writeText(path(), GetParam().file);
    Records records;
    records.load(path());

    EXPECT_EQ(figuresOf(records.best(Difficulty::Standard)), GetParam().best);
    EXPECT_EQ(figuresOf(records.best(Difficulty::Gentle)), GetParam().gentle);
    EXPECT_EQ(test::readText(path() + ".unreadable"), GetParam().file);
    EXPECT_EQ(reports.count("kept as '" + path() + ".unreadable'"), 1u);

    Records again;
    again.load(path());
    EXPECT_EQ(figuresOf(again.best(Difficulty::Standard)), GetParam().best)
        << "the file was put right at once";
    EXPECT_EQ(figuresOf(again.best(Difficulty::Gentle)), GetParam().gentle);
    EXPECT_FALSE(std::filesystem::exists(path() + ".unreadable-2")) << "a readable file is not kept again";
    EXPECT_EQ(reports.all().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RecordsSalvageTest,
    ::testing::Values(
        // The last number may have lost digits: "3" could have been "35".
        SalvageCase{"CutShortByThreeBytes", cutShort(flat({9, 15, 3, 0}), 3), {9, 15, 0, 0}},
        SalvageCase{"CutInsideAKey", cutShort(flat({9, 15, 3, 2}), 20), {9, 15, 0, 2}},
        SalvageCase{"MissingComma", R"({"bestWave": 12 "mostDestroyed": 40})", {12, 0, 40, 0}},
        SalvageCase{
            "OneBrokenValueAmongGoodOnes", R"({"bestWave": 7, "longestSeconds": 1e999})", {7, 0, 0, 0}},
        SalvageCase{"KeyTwice", R"({"bestWave": 3, "mostBosses": 1, "bestWave": 30,)", {0, 0, 0, 1}},
        SalvageCase{"NotWholeNumbers",
                    R"({"bestWave": -3, "longestSeconds": 12.5, "mostDestroyed": 4e2, "mostBosses": 0x1,)",
                    {0, 0, 0, 0}},
        SalvageCase{"TooLargeForARecord",
                    R"({"bestWave": 2147483648, "mostBosses": 2147483647,)",
                    {0, 0, 0, 2147483647}},
        SalvageCase{"AKeyInsideAText", R"({"note": "\"bestWave\": 50,", "mostDestroyed": 5,)", {0, 0, 5, 0}},
        SalvageCase{"NothingToRead", "best wave: 31, longest: 7:45", {0, 0, 0, 0}},
        // Each difficulty's object holds its own keys; Gentle's comes first in the file, and "17" may have
        // been "172".
        SalvageCase{"CutInsideGentle",
                    cutAfter(written({9, 15, 3, 2}, {4, 50, 17, 0}), "\"mostDestroyed\" : 1"),
                    None,
                    {4, 50, 0, 0}},
        SalvageCase{"CutInsideStandard",
                    cutShort(written({9, 15, 3, 2}, {4, 50, 17, 0}), 12),
                    {9, 15, 0, 2},
                    {4, 50, 17, 0}},
        SalvageCase{
            "ADifficultyTwice",
            R"({"Gentle": {"bestWave": 3}, "Gentle": {"mostBosses": 1}, "Standard": {"longestSeconds": 8})"
            R"(, "bestWave": 4,)",
            {0, 8, 0, 0}},
        // Which object "bestWave": 12 stood in cannot be told: the top level's keys are not read.
        SalvageCase{
            "TopLevelFiguresBesideTheDifficulties",
            R"({"bestWave": 12, "Gentle" {"bestWave": 3}, "Standard": {"bestWave": 10, "mostBosses": 2},)",
            {10, 0, 0, 2}},
        // The keys of an object within a difficulty's are not its records, nor those after it.
        SalvageCase{"AnObjectInADifficulty",
                    R"({"Gentle": {"mostBosses": 1, "old": {"bestWave": 3}, "bestWave": 9}, "Standard": {)"
                    R"("longestSeconds": 4},)",
                    {0, 4, 0, 0},
                    {0, 0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// After a run the player's file survives as the kept copy whatever the run wrote.
TEST_F(RecordsTest, AFileCutShortSurvivesTheNextRunAsTheKeptCopy)
{
    const std::string cut = cutShort(flat({9, 15, 3, 0}), 3);
    test::writeText(path(), cut);
    Records records;
    records.load(path());
    ASSERT_TRUE(records.submit(run(2, 4, 1, 0), Difficulty::Standard));

    EXPECT_EQ(test::readText(path() + ".unreadable"), cut);
    Records again;
    again.load(path());
    EXPECT_EQ(figuresOf(again.best(Difficulty::Standard)), (Figures{9, 15, 1, 0}))
        << "the short run undercut no record";
}

// Only what a killed save of this file left is removed at the next load: its exact name and a number,
// old enough that no game that runs beside this one is still writing it.
TEST_F(RecordsTest, LoadingRemovesTheTemporariesOfAnInterruptedSaveOnly)
{
    const std::vector<std::string> others = {"records.cfg.tmp-notes.txt", "mine.tmp", "records.cfg.tmp-",
                                             "myrecords.cfg.tmp-12345", "records.cfg.tmp-+12"};
    for (const auto& name : others)
        test::writeText(folder.file(name), "mine");
    test::writeText(folder.file("records.cfg.tmp-12345"), "{\"bestWave\": 9");
    for (const auto& name : others)
        std::filesystem::last_write_time(folder.file(name), std::filesystem::file_time_type::clock::now() -
                                                                std::chrono::hours(1));
    std::filesystem::last_write_time(folder.file("records.cfg.tmp-12345"),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));

    Records records;
    records.load(path());

    EXPECT_FALSE(std::filesystem::exists(folder.file("records.cfg.tmp-12345")));
    for (const auto& name : others)
        EXPECT_EQ(test::readText(folder.file(name)), "mine") << name;
}

TEST(RecordsFileTest, LiesBesideTheSettingsFile)
{
    // Compared as paths: Windows joins them with its own separator.
    const auto beside = [](const char* settings)
    { return std::filesystem::u8path(Records::fileBeside(settings)); };
    EXPECT_EQ(beside("settings.cfg"), std::filesystem::u8path("records.cfg"));
    EXPECT_EQ(beside("/home/ada/.local/share/orvane/settings.cfg"),
              std::filesystem::u8path("/home/ada/.local/share/orvane/records.cfg"));
}
