/*
 * Spawns the program with a pipe on descriptor 3 and times it from just before the spawn until its
 * first line arrives. The parent reads "ready", then the memory line, then reaps the child; the
 * child must therefore call sayReady() before sayMemoryAndEnd(). The measure is filled in only if
 * the child said ready and exited with status 0.
 */
#include "ChildProcess.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// The child speaks on this descriptor, which the parent connects to a pipe: "ready", then "memory <KiB>".
constexpr int SayDescriptor = 3;

/// What a desktop program started from a menu would have, and nothing else of the benchmark's.
std::vector<std::string> playerEnvironment()
{
    std::vector<std::string> environment;
    for (const char* name : {"DISPLAY", "XAUTHORITY", "WAYLAND_DISPLAY", "HOME", "XDG_RUNTIME_DIR", "PATH",
                             "LANG", "ALSOFT_CONF"})
        if (const char* value = std::getenv(name))
            environment.push_back(std::string(name) + "=" + value);
    return environment;
}

// The pointers lead into the strings, so the vector must outlive them unchanged; the closing null
// ends the list, as argv and envp require.
std::vector<char*> pointersTo(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& string : strings)
        pointers.push_back(string.data());
    pointers.push_back(nullptr);
    return pointers;
}

/// Reads one line from `descriptor`, without its end; empty when the writer ended first.
std::string readLine(int descriptor)
{
    std::string line;
    char c = 0;
    // One byte at a time, so that nothing of the next line is swallowed: a later call reads that.
    while (read(descriptor, &c, 1) == 1 && c != '\n')
        line += c;
    return line;
}

void say(const std::string& line)
{
    const std::string text = line + "\n";
    // A failed or short write ends the child with status 1, which the parent counts as a failed
    // start.
    if (write(SayDescriptor, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        _exit(1);
}

double pssAnonKiB()
{
    std::ifstream rollup("/proc/self/smaps_rollup");
    std::string line;
    // The conversion skips the blanks and stops at the unit: "Pss_Anon:    5120 kB" gives 5120.
    while (std::getline(rollup, line))
        if (line.rfind("Pss_Anon:", 0) == 0)
            return std::strtod(line.c_str() + std::strlen("Pss_Anon:"), nullptr);
    return -1.0;
}
} // namespace

StartMeasure measureOneStart(const std::string& program, const char* argument)
{
    StartMeasure measure;
    int channel[2];
    if (pipe(channel) != 0)
        return measure;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, channel[0]); // first: it may be descriptor 3 itself
    posix_spawn_file_actions_adddup2(&actions, channel[1], SayDescriptor);
    std::vector<std::string> argumentStrings = {program, argument};
    std::vector<char*> arguments = pointersTo(argumentStrings);
    std::vector<std::string> environmentStrings = playerEnvironment();
    std::vector<char*> environment = pointersTo(environmentStrings);

    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, program.c_str(), &actions, nullptr, arguments.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must go before reading: while it stays open, a child that
    // dies silently gives no end of file, and readLine() would block forever.
    close(channel[1]);
    const bool ready = spawned == 0 && readLine(channel[0]) == "ready";
    const auto end = std::chrono::steady_clock::now();
    const std::string memory = ready ? readLine(channel[0]) : "";
    close(channel[0]);
    int status = 0;
    if (spawned == 0)
        waitpid(child, &status, 0);
    if (!ready || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return measure;
    measure.seconds = std::chrono::duration<double>(end - start).count();
    measure.ownMemoryKiB = memoryIn(memory);
    return measure;
}

std::string thisProgram()
{
    char path[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : "";
}

void sayReady()
{
    say("ready");
}

void sayMemoryAndEnd()
{
    say(memoryLine(pssAnonKiB()));
    _exit(0);
}
