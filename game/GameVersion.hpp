#pragma once

#include <string>

/// The game's version as players see it, "0.1": the project's major and minor version (CMakeLists.txt).
std::string gameVersion();
