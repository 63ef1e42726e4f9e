#pragma once

#include <string>

// What both sides of the platform layer share.
namespace kb::platform
{
/// Writes a report as one line, "caption: text", to standard error: where reports go when no dialog may
/// or can be shown.
void writeToStandardError(const std::string& caption, const std::string& text);

/// The name of replaceFile's temporary for `path` in the process `process`: "<path>.tmp-<process>".
std::string temporaryFor(const std::string& path, unsigned long process);

/// The file replaceFile is to replace for `path`: `path` itself, or where its symbolic links lead, which
/// need not exist yet. False when that is no regular file (a folder, a device) or the links go round.
bool replaceableTarget(const std::string& path, std::string& target);
} // namespace kb::platform
