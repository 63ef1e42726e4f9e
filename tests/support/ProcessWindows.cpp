#include "support/Process.hpp"

#include <cstdlib>

#include <windows.h>

#include <psapi.h>

void test::setEnvironment(const char* name, const std::string& value, bool replace)
{
    if (!replace && std::getenv(name))
        return;
    // The C runtime keeps a copy of the environment of its own, which is what the libraries read.
    _putenv_s(name, value.c_str());
    SetEnvironmentVariableA(name, value.c_str());
}

// The graphics driver is a system library that stays loaded.
void test::keepGraphicsDriverLoaded() {}

double test::residentMiB()
{
    PROCESS_MEMORY_COUNTERS counters{};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return 0.0;
    return static_cast<double>(counters.WorkingSetSize) / (1024.0 * 1024.0);
}

bool test::makeNamedPipe(const std::string&)
{
    return false;
}

unsigned long test::processId()
{
    return GetCurrentProcessId();
}
