#pragma once

// The start-up benchmark measures the game's start in a fresh process each time: the benchmark program
// starts itself again with an argument, and the child says "ready" on a channel of its own (the game's
// reports may go to standard output). Each platform has its own way (ChildProcessLinux.cpp,
// ChildProcessWindows.cpp).

/// Starts this program again with `argument`. The seconds until the child said it was ready, or a negative
/// number when it could not start or failed.
double timeOneStart(const char* argument);

/// In the child: says "ready" to the benchmark and ends the process at once, with no tear-down.
[[noreturn]] void sayReadyAndEnd();
