/*
 * Builds the version text from the two version numbers given by the build, and the build's name by
 * adding system and processor.
 */
#include "Replay/GameVersion.hpp"

#include <kobal/System/Platform.hpp>

#if !defined(ORVANE_VERSION_MAJOR) || !defined(ORVANE_VERSION_MINOR)
#error "CMakeLists.txt defines ORVANE_VERSION_MAJOR and ORVANE_VERSION_MINOR for this file"
#endif

std::string gameVersion()
{
    return std::to_string(ORVANE_VERSION_MAJOR) + "." + std::to_string(ORVANE_VERSION_MINOR);
}

std::string gameBuild()
{
    // The processor below is the one compiled for: an x86-64 build run under emulation still says
    // x86-64.
    const char* const system = kb::platform::displayName();
#if defined(__x86_64__) || defined(_M_X64)
    const char* const processor = "x86-64";
#elif defined(__aarch64__) || defined(_M_ARM64)
    const char* const processor = "arm64";
#else
    const char* const processor = "other processors";
#endif
    return gameVersion() + " (" + system + " " + processor + ")";
}
