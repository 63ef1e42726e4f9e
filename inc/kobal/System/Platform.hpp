#pragma once

#include <SFML/Window/Window.hpp>

#include <string>
#include <vector>

// What the desktop offers beyond SFML: dialogs, opening addresses, the foreground window, the user's folders
// and files that must survive a crash. Each platform has its own source file (PlatformLinux.cpp,
// PlatformWindows.cpp), chosen when the engine is built; nothing else in the engine or the game asks which
// platform it runs on. Paths and texts are UTF-8 on every platform.
namespace kb::platform
{
enum class Severity
{
    Info = 1,
    Warning = 2,
    Error = 3
};

/// The platform this build is for, in lower case: "linux" or "windows". Data files that differ by platform
/// (the gamepad layouts) pick their entries by it.
const char* name();
/// The same as players read it: "Linux" or "Windows".
const char* displayName();

/// True when dialogs must never be shown (tests, CI): the environment sets ORVANE_NONINTERACTIVE.
bool isNonInteractive();

/// Shows a modal message box and waits until it is dismissed: a Windows message box, or on Linux the
/// desktop's dialog tool. Without a way to show one, or with ORVANE_NONINTERACTIVE set, writes caption and
/// text to standard error instead.
void showMessageBox(Severity severity, const std::string& caption, const std::string& text);

/// Opens an address with the desktop's handler (the shell's "open" verb on Windows, xdg-open on Linux, given
/// the address as its one argument) and returns at once: the handler is never waited for. A failed launch is
/// ignored.
void openUrl(const std::string& url);

/// Whether `window` is the one the player is using: on Windows the foreground window is the window's own
/// handle, on Linux the window has the keyboard focus.
bool isForegroundWindow(const sf::Window& window);

/// Takes the pending thread messages that are not meant for the game's window (on Windows, those of
/// identifier 0xC042) out of the queue before the window's events are polled. Nothing on Linux.
void drainThreadMessages();

/// Whether the audio library has a sound device to play on. Without one, every playing sound would only
/// produce errors. Asks once the audio library is in use; false before.
bool hasSoundOutput();

/// The running program's own path; empty when it cannot be told.
std::string executablePath();

/// The folder where Windows keeps a user's roaming application data (%APPDATA%); empty on Linux and when
/// unknown.
std::string roamingAppDataFolder();

/// The user's home folder ($HOME, else the account's); empty when unknown.
std::string homeFolder();

/// Makes a folder, and the folders above it, that only the user may enter where the platform says so
/// (0700 on Linux). False when it does not exist afterwards.
bool makePrivateFolder(const std::string& folder);

/// How a replaceFile ended: true when the file was replaced.
struct Replacement
{
    enum Outcome
    {
        Replaced,
        DiskFull, ///< the disk, or the user's share of it, had no room for the new text
        Failed    ///< anything else: no folder, no permission, a target that is no file
    };
    Outcome outcome = Failed;

    explicit operator bool() const { return outcome == Replaced; }
};

/// Writes `text` to a temporary file beside `path`, makes it reach the disk, and only then gives it the
/// name `path`, replacing the old file: a crash, a kill or a full disk leaves the complete old or the
/// complete new file, never a torn one. When `path` is a symbolic link, the file it leads to (through any
/// number of links) is replaced in its own folder and the links stay. A link to something other than a
/// file (a folder, a device) is not written through. Not Replaced when any step fails; the old file is then
/// untouched.
Replacement replaceFile(const std::string& path, const std::string& text);

/// How a createFile ended: true when the file was created.
struct Creation
{
    enum Outcome
    {
        Created,
        Taken,    ///< something has the name already, and stays as it was
        DiskFull, ///< the disk, or the user's share of it, had no room for the new bytes
        Failed    ///< anything else: no folder, no permission
    };
    Outcome outcome = Failed;

    explicit operator bool() const { return outcome == Created; }
};

/// Writes `bytes` to a temporary file beside `path`, makes them reach the disk, and only then gives the file
/// the name `path`, provided nothing has that name yet: an existing file is never replaced, and nobody ever
/// sees a part of the new one. The temporary is gone whenever the file was not Created.
Creation createFile(const std::string& path, const std::string& bytes);

/// Removes what replaceFile left when the program was killed while replacing `path` (or the file its link
/// leads to): the regular files beside it named "<its name>.tmp-<digits>", and only those that have not
/// changed for a minute, so that a game running beside this one is never cut short in its own save.
void removeStaleTemporaries(const std::string& path);

/// The program's arguments after its name, in UTF-8. On Windows they are read from the wide command line:
/// `argv` holds them in the ANSI code page, in which a folder like "Zoë" may not exist.
std::vector<std::string> arguments(int argc, char** argv);

/// Makes the standard output and error streams reach the console the program was started from, when they
/// lead nowhere: a Windows program with a window has none of its own. Nothing to do elsewhere.
void useStartingConsole();
} // namespace kb::platform
