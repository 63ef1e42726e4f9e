#pragma once

#include <string>
#include <vector>

// What the desktop offers beyond SFML: dialogs and opening addresses. Everything here starts other
// programs with an argument vector, never through a shell, so no text can change what runs.
namespace kb::platform
{
enum class Severity
{
    Info = 1,
    Warning = 2,
    Error = 3
};

/// Shows a modal message box and waits until it is dismissed. Without a dialog tool, without a display,
/// or with ORVANE_NONINTERACTIVE set, writes caption and text to standard error instead.
void showMessageBox(Severity severity, const std::string& caption, const std::string& text);

/// Opens an address with the desktop's handler (xdg-open, found on PATH, given the address as its one
/// argument) and returns at once: the handler is never waited for and leaves no zombie behind. A failed
/// launch is ignored.
void openUrl(const std::string& url);

/// Whether the audio library has a sound device to play on. Without one, every playing sound would only
/// produce errors. Asks once the audio library is in use; false before.
bool hasSoundOutput();

/// The platform this build is for, in lower case: "linux" or "windows". Data files that differ by platform
/// (the gamepad layouts) pick their entries by it.
const char* name();

/// True when dialogs must never be shown (tests, CI): the environment sets ORVANE_NONINTERACTIVE.
bool isNonInteractive();

/// Starts `arguments[0]` found on PATH with the given arguments. Returns the child's process id, or -1.
int spawnProgram(const std::vector<std::string>& arguments);

/// Restarts the program once (same process, same arguments) with the C library's allocator asking for
/// 2 MiB pages for its large blocks, when that is not already so. The game's start touches hundreds of MiB
/// of fresh pixel memory, in its own pictures and in the graphics driver; at 4 KiB a page that is over a
/// hundred thousand page faults, which in a virtual machine cost most of a second. Call first thing in
/// main, before any thread starts. Returns when the setting was already made (by an earlier start or by
/// the user, whose choice stays) or the restart failed; the program then goes on as it is.
void useLargePages(char** argv);

/// The value for GLIBC_TUNABLES that useLargePages starts the program with, given the current one (null
/// when unset); empty when the current one already says how large blocks are backed.
std::string tunablesWithLargePages(const char* current);
} // namespace kb::platform
