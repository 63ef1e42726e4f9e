#pragma once

#include <string>

// The start-up benchmark measures a start as a player meets it: a new process each time, started with
// nothing of the benchmark's own environment, one at a time. The child tells the benchmark, on a channel of
// its own (the game's reports may go to standard output), when its first frame is on screen and, after a
// while at rest, how much memory it holds. Each platform has its own way (ChildProcessLinux.cpp,
// ChildProcessWindows.cpp).

/// What one start measured; negative where the child failed before saying it.
struct StartMeasure
{
    /// From the start of the process to its first frame on screen.
    double seconds = -1.0;
    /// The process's own memory after a while at rest, in KiB: the anonymous share of its proportional set
    /// size (Pss_Anon) on Linux, its private bytes on Windows.
    double ownMemoryKiB = -1.0;
};

/// Starts `program` with `argument` in a new process and waits for it to end. On Linux the child gets only
/// the variables a desktop program needs (the display, the home and runtime folders, the path, the locale
/// and the sound library's configuration), none of the benchmark's others.
StartMeasure measureOneStart(const std::string& program, const char* argument);

/// The path of the program that runs.
std::string thisProgram();

/// The channel's words for the child's memory, "memory <KiB>", both ways; a line that says something else
/// reads as -1.
std::string memoryLine(double kib);
double memoryIn(const std::string& line);

/// In the child: its first frame is on screen.
void sayReady();
/// In the child: says its own memory to the benchmark and ends the process at once, with no tear-down.
[[noreturn]] void sayMemoryAndEnd();
