// The parts of the platform layer that are the same everywhere.
#include <kobal/System/Platform.hpp>

#include "PlatformShared.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kb::platform
{
bool isNonInteractive()
{
    const char* value = std::getenv("ORVANE_NONINTERACTIVE");
    return value && *value && std::strcmp(value, "0") != 0;
}

void writeToStandardError(const std::string& caption, const std::string& text)
{
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    std::fflush(stderr);
}
} // namespace kb::platform
