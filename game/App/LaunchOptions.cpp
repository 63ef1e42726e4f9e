/*
 * Turns the command line into LaunchOptions and builds the text for --help and --version. parse
 * collects into local variables and stops at the first problem, so the caller's options change
 * only on success and problem only on failure. answer then works from the parsed options.
 */
#include "App/LaunchOptions.hpp"

#include "Replay/GameVersion.hpp"

const char* const LaunchOptions::Usage = "Usage: orvane [--replay FILE [--verify]]\n"
                                         "       orvane --help | --version\n";

namespace launchoptions
{
namespace
{
const char* const Options =
    "Plays Orvane, or the replay of a run.\n"
    "\n"
    "Options:\n"
    "  --replay FILE  play the replay in FILE, then go on at the main menu\n"
    "  --verify       with --replay: check it unseen, as fast as it plays, and print how it went\n"
    "  --help         print this help and exit\n"
    "  --version      print the game's version and platform and exit\n"
    "\n"
    "Exit status with --verify: 0 when the replay plays back as it was recorded, 1 when the game parts\n"
    "from it, 2 when the file cannot be played.\n";

bool isOption(const std::string& argument)
{
    // Searching from position 0 tests only the start: "--verify" matches, "-v" and "run--1" do
    // not.
    return argument.rfind("--", 0) == 0;
}

// Sets `given` for its option, or says that the option came twice.
void once(bool& given, const std::string& option, std::string& problem)
{
    if (given)
        problem = option + " is given twice.";
    given = true;
}
} // namespace

bool parse(const std::vector<std::string>& arguments, LaunchOptions& options, std::string& problem)
{
    std::string wrong;
    LaunchOptions read;
    bool replayGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string& argument = arguments[i];
        if (argument == "--replay")
        {
            // The size test comes first so that arguments[i + 1] is not read past the end.
            if (i + 1 == arguments.size() || arguments[i + 1].empty() || isOption(arguments[i + 1]))
            {
                wrong = "--replay needs the replay file after it.";
                break;
            }
            once(replayGiven, argument, wrong);
            // Steps over the file name: for "--replay a --verify", i goes from 0 to 1 here and the
            // loop goes on at 2.
            read.replayFile = arguments[++i];
        }
        else if (argument == "--verify")
            once(read.verify, argument, wrong);
        else if (argument == "--help")
            once(read.help, argument, wrong);
        else if (argument == "--version")
            once(read.version, argument, wrong);
        else
            wrong = "Unknown argument '" + argument + "'.";
        if (!wrong.empty())
            break;
    }
    // Checked after the loop because the options may come in any order. "--verify --help" passes,
    // since it only prints the help.
    if (wrong.empty() && read.verify && !replayGiven && !read.help && !read.version)
        wrong = "--verify checks a replay: give it with --replay FILE.";
    if (!wrong.empty())
    {
        problem = wrong;
        return false;
    }
    options = read;
    return true;
}

std::string answer(const LaunchOptions& options)
{
    if (options.help)
        return std::string(LaunchOptions::Usage) + Options;
    if (options.version)
        return "Orvane " + gameBuild() + "\n";
    return "";
}
} // namespace launchoptions
