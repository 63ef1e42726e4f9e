/*
 * Times a start with a pipe and posix_spawn. The parent blocks reading the pipe while the child
 * starts, stops the clock when the message arrives, and only then reaps the child. A time counts
 * only if the message is exact and the child exits with 0.
 */
#include "ChildProcess.hpp"

#include <chrono>
#include <cstdio>
#include <string>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
// The child says "ready" on this descriptor, which the parent connects to a pipe.
constexpr int ReadyDescriptor = 3;
} // namespace

double timeOneStart(const char* argument)
{
    int ready[2];
    if (pipe(ready) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, ready[0]); // first: it may be descriptor 3 itself
    posix_spawn_file_actions_adddup2(&actions, ready[1], ReadyDescriptor);
    char program[] = "/proc/self/exe";
    char given[32];
    std::snprintf(given, sizeof given, "%s", argument);
    char* arguments[] = {program, given, nullptr};

    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program, &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's own write end must go before the read: while it stayed open, a child that died
    // silently would never bring end of file.
    close(ready[1]);
    char said[16] = {};
    const ssize_t length = spawned == 0 ? read(ready[0], said, sizeof said - 1) : -1;
    const auto end = std::chrono::steady_clock::now();
    close(ready[0]);
    int status = 0;
    if (spawned == 0)
        waitpid(child, &status, 0);
    if (length <= 0 || std::string(said) != "ready\n" || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::chrono::duration<double>(end - start).count();
}

void sayReadyAndEnd()
{
    const ssize_t written = write(ReadyDescriptor, "ready\n", 6);
    // _exit runs no atexit handlers or static destructors.
    _exit(written == 6 ? 0 : 1);
}
