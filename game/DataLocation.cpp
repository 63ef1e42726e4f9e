#include "DataLocation.hpp"

#include <kobal/System/Settings.hpp>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace datalocation
{
namespace
{
// A folder counts as the game's data only if it holds the first picture the game shows: a home folder
// that happens to have an unrelated data/ in it must not hide the installed game.
const char* const MarkerFile = "loading.png";

bool holdsGameData(const fs::path& folder)
{
    std::error_code ignored;
    return fs::is_regular_file(folder / "data" / MarkerFile, ignored);
}

// <prefix>/share/orvane for an executable at <prefix>/bin/orvane; empty when the executable is unknown.
fs::path installedFolder(const std::string& executable)
{
    if (executable.empty())
        return {};
    return fs::path(executable).parent_path().parent_path() / "share" / "orvane";
}

// $XDG_DATA_HOME when it is absolute, else ~/.local/share, as the XDG base directory rules say; empty
// when neither is known.
fs::path userDataFolder(const Environment& environment)
{
    const fs::path xdg(environment.xdgDataHome);
    if (xdg.is_absolute())
        return xdg;
    const fs::path home(environment.home);
    if (home.is_absolute())
        return home / ".local" / "share";
    return {};
}

std::string missingDataMessage(const fs::path& local, const fs::path& installed)
{
    std::string message = "Orvane cannot find its data: looked in " + (local / "data").string();
    if (!installed.empty())
        message += " and " + (installed / "data").string();
    return message + ". Start it from the folder that holds data/, or install it.";
}

Choice installedChoice(const fs::path& installed, const Environment& environment)
{
    const fs::path userData = userDataFolder(environment);
    if (userData.empty())
        return {Outcome::NoSettingsFolder, installed.string(), "",
                "Orvane cannot find a folder for its settings: set HOME or XDG_DATA_HOME."};
    const fs::path settings = (userData / "orvane" / "settings.cfg").lexically_normal();
    return {Outcome::Installed, installed.string(), settings.string(), ""};
}

// The folder holds only the player's own files: 0700, as the XDG base directory rules ask.
void makeSettingsFolder(const fs::path& folder)
{
    std::error_code ignored;
    fs::create_directories(folder.parent_path(), ignored);
    ::mkdir(folder.c_str(), 0700);
}

std::string homeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    const passwd* user = ::getpwuid(::getuid());
    return user && user->pw_dir ? user->pw_dir : "";
}
} // namespace

Choice choose(const Environment& environment)
{
    const fs::path local(environment.workingFolder);
    if (holdsGameData(local))
        return {Outcome::Local, local.string(), "settings.cfg", ""};
    const fs::path installed = installedFolder(environment.executable);
    if (!installed.empty() && holdsGameData(installed))
        return installedChoice(installed, environment);
    return {Outcome::NoData, "", "", missingDataMessage(local, installed)};
}

Environment current()
{
    Environment environment;
    std::error_code ignored;
    environment.workingFolder = fs::current_path(ignored).string();
    environment.executable = fs::read_symlink("/proc/self/exe", ignored).string();
    if (const char* xdg = std::getenv("XDG_DATA_HOME"))
        environment.xdgDataHome = xdg;
    environment.home = homeFolder();
    return environment;
}

bool apply(const Choice& choice)
{
    if (choice.outcome != Outcome::Local && choice.outcome != Outcome::Installed)
    {
        std::cerr << choice.message << '\n';
        return false;
    }
    if (::chdir(choice.workingFolder.c_str()) != 0)
    {
        std::cerr << "Orvane cannot enter " << choice.workingFolder << ": " << std::strerror(errno) << '\n';
        return false;
    }
    if (choice.outcome == Outcome::Installed)
        makeSettingsFolder(fs::path(choice.settingsFile).parent_path());
    // A folder that cannot be made shows up as the settings file's own report when it is saved.
    kb::Settings::fileName = choice.settingsFile;
    return true;
}
} // namespace datalocation
