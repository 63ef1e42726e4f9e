/*
 * Runs launchoptions::parse over a table of command lines, each paired with the outcome it must
 * have. Where parsing succeeds the test compares the options read; where it fails it compares the
 * problem text and checks that the replay file is left alone. The rows hold the rules: options
 * come in any order but not twice, and --verify needs a replay unless, as one row shows, --version
 * is there too.
 */
#include "App/LaunchOptions.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{
// The expected options count only where parsed is true; a failing row fills replayFile and verify
// just to reach problem.
struct CommandLine
{
    const char* name;
    std::vector<std::string> arguments;
    bool parsed;
    std::string replayFile;
    bool verify;
    std::string problem;
    bool help = false;
    bool version = false;
};

// GoogleTest prints the parameter of a failing test through this operator, so the row is told by
// its name.
std::ostream& operator<<(std::ostream& out, const CommandLine& c)
{
    return out << c.name;
}

class LaunchOptionsTest : public ::testing::TestWithParam<CommandLine>
{
};

TEST_P(LaunchOptionsTest, ReadsTheCommandLineOrSaysWhatIsWrong)
{
    const CommandLine& c = GetParam();
    LaunchOptions options;
    // A value no row expects. A successful parse must replace it, even with the empty text of the
    // row Nothing, and a failed one must leave it.
    options.replayFile = "untouched";
    std::string problem;
    // Stops here on a mismatch, because the branch below is chosen by the expected outcome and
    // would compare options that mean nothing.
    ASSERT_EQ(launchoptions::parse(c.arguments, options, problem), c.parsed) << problem;
    EXPECT_EQ(problem, c.problem);
    if (c.parsed)
    {
        EXPECT_EQ(options.replayFile, c.replayFile);
        EXPECT_EQ(options.verify, c.verify);
        EXPECT_EQ(options.help, c.help);
        EXPECT_EQ(options.version, c.version);
    }
    else
        EXPECT_EQ(options.replayFile, "untouched") << "a wrong command line changes nothing";
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores. Asking for help doesn't end the reading early: {"--help", "--fast"} still fails
// on its second argument.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, LaunchOptionsTest,
    ::testing::Values(
        CommandLine{"Nothing", {}, true, "", false, ""},
        CommandLine{"AReplay", {"--replay", "runs/last.replay"}, true, "runs/last.replay", false, ""},
        CommandLine{"AReplayChecked", {"--replay", "a b.replay", "--verify"}, true, "a b.replay", true, ""},
        CommandLine{"CheckedFirst", {"--verify", "--replay", "x"}, true, "x", true, ""},
        // An option where the file should be is taken for what it looks like: the file is missing.
        CommandLine{"AnOptionWhereTheFileShouldBe",
                    {"--replay", "--verify"},
                    false,
                    "",
                    false,
                    "--replay needs the replay file after it."},
        CommandLine{"AFileNamedLikeAnOption", {"--replay", "./--verify"}, true, "./--verify", false, ""},
        CommandLine{"Help", {"--help"}, true, "", false, "", true},
        CommandLine{"Version", {"--version"}, true, "", false, "", false, true},
        CommandLine{"HelpWithAReplay", {"--replay", "a", "--help"}, true, "a", false, "", true},
        CommandLine{"VersionWithACheckAlone", {"--verify", "--version"}, true, "", true, "", false, true},
        CommandLine{"HelpTwice", {"--help", "--help"}, false, "", false, "--help is given twice."},
        CommandLine{
            "HelpWithAnUnknown", {"--help", "--fast"}, false, "", false, "Unknown argument '--fast'."},
        CommandLine{"ReplayWithoutItsFile",
                    {"--replay"},
                    false,
                    "",
                    false,
                    "--replay needs the replay file after it."},
        CommandLine{"ReplayWithAnEmptyFile",
                    {"--replay", ""},
                    false,
                    "",
                    false,
                    "--replay needs the replay file after it."},
        CommandLine{"CheckWithoutAReplay",
                    {"--verify"},
                    false,
                    "",
                    false,
                    "--verify checks a replay: give it with --replay FILE."},
        CommandLine{
            "TwoReplays", {"--replay", "a", "--replay", "b"}, false, "", false, "--replay is given twice."},
        CommandLine{"CheckedTwice",
                    {"--replay", "a", "--verify", "--verify"},
                    false,
                    "",
                    false,
                    "--verify is given twice."},
        CommandLine{"Unknown", {"--fullscreen"}, false, "", false, "Unknown argument '--fullscreen'."},
        CommandLine{"AFileAlone", {"last.replay"}, false, "", false, "Unknown argument 'last.replay'."}),
    [](const ::testing::TestParamInfo<CommandLine>& info) { return info.param.name; });
} // namespace
