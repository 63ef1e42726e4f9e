#pragma once

#include "App/LaunchOptions.hpp"

/// Starts the game with the replay of `options`: loaded and checked against the running game first, and
/// refused with one clear line when it cannot be played as it was recorded (the file unreadable or
/// damaged, another version of the game, other game data): on the standard error stream for a check, in a
/// report for a player. Returns the program's exit code (LaunchOptions).
int launchReplay(const LaunchOptions& options);
