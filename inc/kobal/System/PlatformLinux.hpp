#pragma once

#include <string>
#include <vector>

// What the Linux side of the platform layer builds on, for its tests.
namespace kb::platform
{
/// Starts `arguments[0]` found on PATH with the given arguments. Returns the child's process id, or -1.
int spawnProgram(const std::vector<std::string>& arguments);
} // namespace kb::platform
