/*
 * Times a start with an anonymous pipe that the child inherits. The parent passes the write end's
 * handle value through the environment, blocks on the read end and stops the clock when the
 * message arrives. It then waits for the child and accepts the time only if the exit code is 0.
 */
#include "ChildProcess.hpp"

#include <kobal/System/Platform.hpp>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <windows.h>

namespace
{
// The parent hands the child the write end of a pipe through this variable: its handle, as a number.
constexpr const char* ReadyHandleVariable = "ORVANE_BENCH_READY_HANDLE";

// Fails, rather than blocks, once every write end is closed and the pipe is empty.
bool readReady(HANDLE pipe)
{
    char said[16] = {};
    DWORD length = 0;
    return ReadFile(pipe, said, sizeof said - 1, &length, nullptr) && std::string(said, length) == "ready\n";
}
} // namespace

double timeOneStart(const char* argument)
{
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 0))
        return -1;
    // CreatePipe made both ends inheritable; the child should get only the write end.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    // An inherited handle has the same value in the child, so its decimal number is enough to find
    // it again.
    const std::string handle = std::to_string(reinterpret_cast<std::uintptr_t>(writeEnd));
    SetEnvironmentVariableA(ReadyHandleVariable, handle.c_str());
    // The program's own path, quoted, and the argument: nothing here comes from outside.
    std::string commandLine = "\"" + kb::platform::executablePath() + "\" " + argument;

    const auto start = std::chrono::steady_clock::now();
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    const bool started = CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        nullptr, &startup, &child);
    // With this copy left open, a child that ended without a word would leave the read waiting
    // forever.
    CloseHandle(writeEnd);
    SetEnvironmentVariableA(ReadyHandleVariable, nullptr);
    const bool ready = started && readReady(readEnd);
    const auto end = std::chrono::steady_clock::now();
    CloseHandle(readEnd);
    // Stays 1, a failure, if no child was started.
    DWORD code = 1;
    if (started)
    {
        WaitForSingleObject(child.hProcess, INFINITE);
        GetExitCodeProcess(child.hProcess, &code);
        CloseHandle(child.hProcess);
        CloseHandle(child.hThread);
    }
    if (!ready || code != 0)
        return -1;
    return std::chrono::duration<double>(end - start).count();
}

void sayReadyAndEnd()
{
    const char* handle = std::getenv(ReadyHandleVariable);
    // Without the variable the pipe is null, nothing is written and the process ends with code 1.
    const HANDLE pipe = handle ? reinterpret_cast<HANDLE>(std::strtoull(handle, nullptr, 10)) : nullptr;
    DWORD written = 0;
    const bool said = pipe && WriteFile(pipe, "ready\n", 6, &written, nullptr) && written == 6;
    TerminateProcess(GetCurrentProcess(), said ? 0 : 1);
    std::abort(); // never reached: TerminateProcess on the own process does not return
}
