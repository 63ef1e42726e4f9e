#pragma once

// The benchmarks' program doubles as the measured game start: given this argument it starts the game once
// and says when the first frame is on screen (see StartupBench.cpp).
inline constexpr const char* StartOnceArgument = "--start-once";

/// Starts the game as the real program does, up to its first frame, tells the benchmark that started it, and
/// ends the process at once. Returns only when the start failed, with the exit code.
int startOnce();
