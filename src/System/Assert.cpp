/*
 * Prints a failed assertion's place, condition and message to stderr, then aborts, so control does
 * not return.
 */
#include <kobal/System/Assert.hpp>

#include <cstdio>
#include <cstdlib>

namespace kb
{
void assertionFailed(const char* condition, const char* message, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: assertion failed: %s \"%s\"\n", file, line, condition, message);
    std::fflush(stderr);
    std::abort();
}
} // namespace kb
