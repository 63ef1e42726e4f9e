#pragma once

#include <ctime>
#include <string>

/// How screenshots are named: by the local date and time they were taken, so that they sort by it.
namespace screenshotname
{
/// "orvane-2027-01-04-201530" for 20:15:30 on 4 January 2027: no colon, which Windows refuses in a name.
std::string stamp(const std::tm& when);
/// The name of the `copy`-th picture taken in one second (from 1): "<stamp>.png", "<stamp>-2.png", ...
std::string fileName(const std::string& stamp, int copy);
/// The local date and time now. Reads the C library's shared calendar: call it from the main thread only.
std::tm localNow();
} // namespace screenshotname
