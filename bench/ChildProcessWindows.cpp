#include "ChildProcess.hpp"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <windows.h>

#include <psapi.h>

namespace
{
// The parent hands the child the write end of a pipe through this variable: its handle, as a number.
// (The child inherits the rest of the environment too: under Wine it holds the prefix the child needs.)
constexpr const char* SayHandleVariable = "ORVANE_BENCH_SAY_HANDLE";

std::string readLine(HANDLE pipe)
{
    std::string line;
    char c = 0;
    DWORD length = 0;
    while (ReadFile(pipe, &c, 1, &length, nullptr) && length == 1 && c != '\n')
        line += c;
    return line;
}

void say(const std::string& line)
{
    const char* handle = std::getenv(SayHandleVariable);
    const HANDLE pipe = handle ? reinterpret_cast<HANDLE>(std::strtoull(handle, nullptr, 10)) : nullptr;
    const std::string text = line + "\n";
    DWORD written = 0;
    if (!pipe || !WriteFile(pipe, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) ||
        written != text.size())
    {
        TerminateProcess(GetCurrentProcess(), 1);
        std::abort(); // never reached: TerminateProcess on the own process does not return
    }
}
} // namespace

StartMeasure measureOneStart(const std::string& program, const char* argument)
{
    StartMeasure measure;
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 0))
        return measure;
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    const std::string handle = std::to_string(reinterpret_cast<std::uintptr_t>(writeEnd));
    SetEnvironmentVariableA(SayHandleVariable, handle.c_str());
    // The program's path, quoted, and the argument: both the benchmark's own, nothing from outside.
    std::string commandLine = "\"" + program + "\" " + argument;

    const auto start = std::chrono::steady_clock::now();
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    const bool started = CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        nullptr, &startup, &child);
    CloseHandle(writeEnd);
    SetEnvironmentVariableA(SayHandleVariable, nullptr);
    const bool ready = started && readLine(readEnd) == "ready";
    const auto end = std::chrono::steady_clock::now();
    const std::string memory = ready ? readLine(readEnd) : "";
    CloseHandle(readEnd);
    DWORD code = 1;
    if (started)
    {
        WaitForSingleObject(child.hProcess, INFINITE);
        GetExitCodeProcess(child.hProcess, &code);
        CloseHandle(child.hProcess);
        CloseHandle(child.hThread);
    }
    if (!ready || code != 0)
        return measure;
    measure.seconds = std::chrono::duration<double>(end - start).count();
    measure.ownMemoryKiB = memoryIn(memory);
    return measure;
}

std::string thisProgram()
{
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    return std::string(path, length);
}

void sayReady()
{
    say("ready");
}

void sayMemoryAndEnd()
{
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    const bool known = GetProcessMemoryInfo(
        GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters);
    say(memoryLine(known ? static_cast<double>(counters.PrivateUsage) / 1024.0 : -1.0));
    TerminateProcess(GetCurrentProcess(), 0);
    std::abort(); // never reached
}
