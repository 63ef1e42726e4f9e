// The game's binary, started as a person or a script starts it, answers on its standard streams and in its
// exit code. Each run gets a home of its own, so that the settings it writes go nowhere else.
#include "support/TempFolder.hpp"

#include "Replay/GameVersion.hpp"
#include "Replay/ReplayFile.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <ostream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace
{
// Far longer than any of these runs takes: only a run that would never end meets it.
constexpr auto LongestRun = std::chrono::seconds(60);

std::filesystem::path gameBinary()
{
    // build/<flavour>/tests/orvane_tests next to build/<flavour>/orvane
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "orvane";
}

struct Finished
{
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::vector<char*> pointersTo(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// The game with `arguments`, from the working folder (where data/ is), its streams into files of `folder`.
Finished runGame(const std::vector<std::string>& arguments, const test::TempFolder& folder)
{
    std::vector<std::string> argv{gameBinary().string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environment{"HOME=" + folder.path().string()};
    std::string sanitizer = "ASAN_OPTIONS=";
    for (char** variable = environ; *variable; ++variable)
    {
        const std::string setting = *variable;
        if (setting.rfind("ASAN_OPTIONS=", 0) == 0)
            sanitizer = setting + ":";
        else if (setting.rfind("HOME=", 0) != 0)
            environment.emplace_back(setting);
    }
    // In the sanitizer build the game is sanitized too. What these tests look at is its answers; the
    // graphics driver that a child process loads keeps a few bytes to the end, which the leak check would
    // turn into an exit code of its own.
    environment.push_back(sanitizer + "detect_leaks=0");
    const std::string out = folder.file("stdout"), err = folder.file("stderr");

    posix_spawn_file_actions_t streams;
    posix_spawn_file_actions_init(&streams);
    posix_spawn_file_actions_addopen(&streams, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&streams, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0].c_str(), &streams, nullptr, pointersTo(argv).data(),
                                    pointersTo(environment).data());
    posix_spawn_file_actions_destroy(&streams);
    Finished finished;
    if (spawned != 0)
    {
        finished.err = "cannot start " + argv[0];
        return finished;
    }
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + LongestRun;
    while (waitpid(pid, &status, WNOHANG) == 0)
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            finished.err = "the game did not end";
            return finished;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    finished.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    finished.out = test::readText(out);
    finished.err = test::readText(err);
    return finished;
}

// Half a second of a game in which the player does nothing: too short for a digest, so it plays back
// whatever the game does.
std::string writeIdleReplay(const test::TempFolder& folder)
{
    Replay replay;
    const RecordingGame running = runningGame();
    replay.header.gameVersion = running.version;
    replay.header.dataHash = running.dataHash;
    replay.header.steps = 30;
    replay.actions.resize(30);
    const std::string path = folder.file("idle.replay");
    if (!saveReplay(replay, path))
        return "";
    return path;
}

struct Answer
{
    const char* name;
    std::vector<std::string> arguments; ///< "REPLAY" stands for a replay this game plays back
    int exitCode;
    std::string out; ///< a regular expression for the whole of standard output
    std::string err; ///< the same for standard error
};

std::ostream& operator<<(std::ostream& out, const Answer& a)
{
    return out << a.name;
}

class CommandLineTest : public ::testing::TestWithParam<Answer>
{
protected:
    test::TempFolder folder;
};

TEST_P(CommandLineTest, AnswersOnItsStreamsAndInItsExitCode)
{
    ASSERT_TRUE(std::filesystem::exists(gameBinary())) << gameBinary() << ": build the game with the tests";
    std::vector<std::string> arguments = GetParam().arguments;
    for (std::string& argument : arguments)
        if (argument == "REPLAY")
            argument = writeIdleReplay(folder);
    const Finished finished = runGame(arguments, folder);
    EXPECT_EQ(finished.exitCode, GetParam().exitCode) << finished.err;
    EXPECT_TRUE(std::regex_match(finished.out, std::regex(GetParam().out))) << finished.out;
    EXPECT_TRUE(std::regex_match(finished.err, std::regex(GetParam().err))) << finished.err;
}

std::string escaped(const std::string& text)
{
    return std::regex_replace(text, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
}

std::vector<Answer> answers()
{
    const std::string usage = "Usage: orvane [^\n]+\n(       orvane [^\n]+\n)*";
    std::string options = "[^]*\nOptions:\n";
    for (const char* option : {"--replay FILE", "--verify", "--help", "--version"})
        options += "  " + std::string(option) + " +[^\n]+\n";
    return {
        {"Help", {"--help"}, 0, usage + options + "[^]*", ""},
        {"HelpAmongOthers", {"--replay", "x", "--help"}, 0, usage + "[^]*", ""},
        {"Version", {"--version"}, 0, escaped("Orvane " + gameBuild()) + "\n", ""},
        {"VerdictAlone",
         {"--replay", "REPLAY", "--verify"},
         0,
         "The replay plays back as it was recorded: [^\n]*\n",
         "[^]*"},
        {"ReplayWithoutItsFile",
         {"--replay", "--verify"},
         2,
         "",
         "--replay needs the replay file after it\\.\n" + usage + "[^]*"},
        {"MissingReplay",
         {"--replay", "no-such.replay", "--verify"},
         2,
         "",
         "Can't play the replay '[^']*no-such\\.replay': The file does not exist\\.\n"},
        {"UnknownOption", {"--fast"}, 2, "", "Unknown argument '--fast'\\.\n" + usage + "[^]*"},
    };
}

INSTANTIATE_TEST_SUITE_P(Runs, CommandLineTest, ::testing::ValuesIn(answers()),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
