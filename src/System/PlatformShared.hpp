#pragma once

#include <string>

// What both sides of the platform layer share.
namespace kb::platform
{
/// Writes a report as one line, "caption: text", to standard error: where reports go when no dialog may
/// or can be shown.
void writeToStandardError(const std::string& caption, const std::string& text);
} // namespace kb::platform
