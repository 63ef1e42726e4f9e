/*
 * Builds screenshot names from a calendar time, each field zero-padded so that the stamps sort by
 * time.
 */
#include "Screenshots/ScreenshotName.hpp"

#include <cstdio>

namespace screenshotname
{
std::string stamp(const std::tm& when)
{
    char text[64];
    // tm_year counts from 1900 and tm_mon from 0, so 127 and 0 give 2027-01.
    std::snprintf(text, sizeof text, "orvane-%04d-%02d-%02d-%02d%02d%02d", when.tm_year + 1900,
                  when.tm_mon + 1, when.tm_mday, when.tm_hour, when.tm_min, when.tm_sec);
    return text;
}

std::string fileName(const std::string& stamp, int copy)
{
    return copy <= 1 ? stamp + ".png" : stamp + "-" + std::to_string(copy) + ".png";
}

std::tm localNow()
{
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    return local ? *local : std::tm{};
}
} // namespace screenshotname
