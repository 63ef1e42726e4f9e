/*
 * Joins the build's two version numbers with a dot: 1 and 4 give "1.4".
 */
#include "GameVersion.hpp"

#if !defined(ORVANE_VERSION_MAJOR) || !defined(ORVANE_VERSION_MINOR)
#error "CMakeLists.txt defines ORVANE_VERSION_MAJOR and ORVANE_VERSION_MINOR for this file"
#endif

std::string gameVersion()
{
    return std::to_string(ORVANE_VERSION_MAJOR) + "." + std::to_string(ORVANE_VERSION_MINOR);
}
