#pragma once

#include <string>

/// The game's version as players see it, "0.1": the project's major and minor version (CMakeLists.txt).
std::string gameVersion();

/// The version with the platform the game was built for, "0.1 (Linux x86-64)": what a replay must be played
/// back with. The platforms' mathematics libraries round some functions differently, and a game played
/// from the same actions parts from its recording within a second on the other platform.
std::string gameBuild();
