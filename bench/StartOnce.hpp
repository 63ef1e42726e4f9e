#pragma once

// The benchmarks' program doubles as the measured game start: given this argument it starts the game once,
// says when the first frame is on screen and, after a rest at the main menu, its memory (see
// StartupBench.cpp). The floor program (floor/main.cpp) does the same for a bare window.
inline constexpr const char* StartOnceArgument = "--start-once";
inline constexpr const char* FloorOnceArgument = "--floor-once";

/// How long a measured start rests at its first screen before its memory is read: long enough for what
/// settles after the first frame (the music's stream, the driver's first uploads) to have settled.
inline constexpr double RestSeconds = 3.0;

/// Starts the game as the real program does, up to its first frame, tells the benchmark that started it,
/// rests at the menu, says its memory and ends the process at once. Returns only when the start failed,
/// with the exit code.
int startOnce();
