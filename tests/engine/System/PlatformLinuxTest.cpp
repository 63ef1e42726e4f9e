#include "support/TempFolder.hpp"

#include <kobal/System/Platform.hpp>
#include <kobal/System/PlatformLinux.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// Puts a folder first on PATH for the test's lifetime.
class PathFirst
{
public:
    explicit PathFirst(const fs::path& folder, bool only = false)
    {
        const char* path = std::getenv("PATH");
        m_old = path ? path : "";
        const std::string first = folder.string();
        ::setenv("PATH", only ? first.c_str() : (first + ":" + m_old).c_str(), 1);
    }
    ~PathFirst() { ::setenv("PATH", m_old.c_str(), 1); }

    PathFirst(const PathFirst&) = delete;
    PathFirst& operator=(const PathFirst&) = delete;

private:
    std::string m_old;
};

// The state letter of a process in /proc ('Z' for a zombie), or 0 when it does not exist.
char stateOf(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t end = line.rfind(')');
    return end != std::string::npos && end + 2 < line.size() ? line[end + 2] : 0;
}

// Children of this process that ended and were never reaped.
int zombieChildren()
{
    int zombies = 0;
    for (const auto& entry : fs::directory_iterator("/proc"))
    {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line) || line.rfind(')') == std::string::npos)
            continue;
        std::istringstream fields(line.substr(line.rfind(')') + 2));
        char state = 0;
        pid_t parent = 0;
        fields >> state >> parent;
        zombies += parent == ::getpid() && state == 'Z';
    }
    return zombies;
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// Polls for a file (a bounded wait, not a measurement).
bool waitForFile(const std::string& path)
{
    for (int i = 0; i < 1000 && !fs::exists(path); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return fs::exists(path);
}

// An xdg-open that behaves like one waiting for its browser: it writes its process id and arguments,
// then stays alive for 30 s. The test process adopts it once its launcher is gone, so that the test can
// end it and reap it.
class OpenUrlTest : public ::testing::Test
{
protected:
    OpenUrlTest() : m_path(folder.path())
    {
        const std::string part = calls + ".part";
        test::writeText(folder.file("xdg-open"), "#!/bin/sh\nprintf '%s\\n' \"$$\" \"$#\" \"$@\" > '" + part +
                                                     "'\nmv '" + part + "' '" + calls + "'\nexec sleep 30\n");
        fs::permissions(folder.file("xdg-open"), fs::perms::owner_all);
        ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    }
    ~OpenUrlTest() override { ::prctl(PR_SET_CHILD_SUBREAPER, 0); }

    test::TempFolder folder;
    const std::string calls = folder.file("calls");

private:
    PathFirst m_path;
};
} // namespace

TEST_F(OpenUrlTest, ReturnsWhileTheHandlerRunsAndPassesTheAddressAsOneArgument)
{
    const std::string url = "https://example.org/a b?x=1&y=$(touch pwned);'q'";
    const int zombiesBefore = zombieChildren();
    kb::platform::openUrl(url);
    EXPECT_EQ(zombieChildren(), zombiesBefore) << "the launcher in between was reaped";

    ASSERT_TRUE(waitForFile(calls)) << "the handler was never started";
    const std::vector<std::string> lines = linesOf(test::readText(calls));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "1") << "one argument";
    EXPECT_EQ(lines[2], url);

    // The handler sleeps for 30 s: openUrl has not waited for it.
    const pid_t handler = std::stoi(lines[0]);
    const char state = stateOf(handler);
    EXPECT_TRUE(state != 0 && state != 'Z') << "the handler should still be running";
    ::kill(handler, SIGKILL);
    int status = 0;
    EXPECT_EQ(::waitpid(handler, &status, 0), handler) << "the handler was adopted, not left to its launcher";
    EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
}

TEST(OpenUrlWithoutHandlerTest, AFailedLaunchIsIgnoredAndLeavesNoZombie)
{
    const test::TempFolder empty;
    const int zombiesBefore = zombieChildren();
    {
        const PathFirst only(empty.path(), true);
        kb::platform::openUrl("https://example.org/");
    }
    EXPECT_EQ(zombieChildren(), zombiesBefore);
}

TEST(PlatformTest, ProgramArgumentsAreNeverInterpretedByAShell)
{
    const fs::path folder = fs::temp_directory_path() / ("orvane-spawn-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string literal = (folder / "a; touch b").string();

    const int pid = kb::platform::spawnProgram({"touch", literal});
    ASSERT_GT(pid, 0);
    int status = 0;
    waitpid(pid, &status, 0);

    EXPECT_TRUE(fs::exists(literal));
    EXPECT_FALSE(fs::exists(fs::current_path() / "b"));
    EXPECT_FALSE(fs::exists(folder / "b"));
    fs::remove_all(folder);
}

TEST(PlatformTest, MissingProgramIsReportedAsAFailedStart)
{
    EXPECT_EQ(kb::platform::spawnProgram({"orvane-no-such-program"}), -1);
    EXPECT_EQ(kb::platform::spawnProgram({}), -1);
}
