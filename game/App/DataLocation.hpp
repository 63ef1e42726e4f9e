#pragma once

#include <string>

/// Where the game reads data/ and keeps settings.cfg.
///
/// Started from a folder that holds the game's data (a developer's checkout, a player's unpacked folder)
/// the game runs there as it always has, settings.cfg beside data/. An installed game never writes into its
/// install folder, which is usually read-only anyway, and runs from it so that every relative "data/..."
/// path works unchanged:
/// - on Linux it runs from <prefix>/share/orvane, found from the executable's own path
///   (<prefix>/bin/orvane), and keeps the player's settings under the XDG data folder;
/// - on Windows it runs from the executable's folder, which the installer marks with its uninstaller, and
///   keeps the player's settings in %APPDATA%\Orvane. Unpacked from the zip, the game finds data/ beside
///   itself even when started from another folder.
/// Paths are UTF-8.
namespace datalocation
{
/// Whose habits decide where an installed game lives.
enum class Conventions
{
    Linux,
    Windows
};

/// What the choice depends on: read from the running process by current(), made up by tests.
struct Environment
{
    std::string workingFolder; ///< absolute
    std::string executable;    ///< absolute path of the running program; empty when unknown
    std::string xdgDataHome;   ///< $XDG_DATA_HOME as given: unset and empty are the same, may be relative
    std::string home;          ///< the user's home folder; empty when unknown
    std::string appData;       ///< %APPDATA%, the roaming application data folder; empty when unknown
    Conventions conventions = Conventions::Linux;
};

/// The name of the uninstaller the Windows installer leaves beside the executable.
inline constexpr const char* WindowsUninstaller = "Uninstall.exe";

enum class Outcome
{
    Local,           ///< data/ in the working folder, or beside an executable that was not installed
    Installed,       ///< data/ in the install folder
    NoData,          ///< neither: nothing to run
    NoSettingsFolder ///< installed, but there is no home to keep the settings in
};

struct Choice
{
    Outcome outcome = Outcome::NoData;
    std::string workingFolder; ///< the folder to run in, holding data/
    std::string settingsFile;  ///< the settings path: relative to workingFolder when Local
    std::string message;       ///< one line for the player when the game cannot start
};

/// Decides where the game runs; reads nothing but the file system.
Choice choose(const Environment& environment);

/// The running process's working folder, executable, user folders and the conventions of the platform.
Environment current();

/// Enters the chosen folder, makes the settings folder and points kb::Settings at the file. False, with
/// one line on standard error, when the game cannot start; the caller then ends without a window.
bool apply(const Choice& choice);
} // namespace datalocation
