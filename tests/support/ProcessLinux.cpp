#include "support/Process.hpp"

#include <cstdlib>
#include <fstream>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

void test::setEnvironment(const char* name, const std::string& value, bool replace)
{
    ::setenv(name, value.c_str(), replace ? 1 : 0);
}

// Mesa's software driver keeps a few objects of its own in its globals and is unloaded before the
// program ends, after which the leak checker would report those objects as lost. Kept loaded, they stay
// reachable, and the leak checker speaks only of our own leaks.
void test::keepGraphicsDriverLoaded()
{
    dlopen(ORVANE_GRAPHICS_DRIVER, RTLD_NOW | RTLD_NODELETE);
}

double test::residentMiB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

bool test::makeNamedPipe(const std::string& path)
{
    return ::mkfifo(path.c_str(), 0600) == 0;
}

unsigned long test::processId()
{
    return static_cast<unsigned long>(::getpid());
}
