#include "App/DataLocation.hpp"

#include <kobal/System/Platform.hpp>
#include <kobal/System/Settings.hpp>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>

namespace fs = std::filesystem;

namespace datalocation
{
namespace
{
// A folder counts as the game's data only if it holds the first picture the game shows: a home folder
// that happens to have an unrelated data/ in it must not hide the installed game.
const char* const MarkerFile = "loading.png";

// Paths are UTF-8 strings everywhere in the game; the file system's own encoding may differ (Windows).
fs::path pathOf(const std::string& text)
{
    return fs::u8path(text);
}

std::string textOf(const fs::path& path)
{
    return path.u8string();
}

bool holdsGameData(const fs::path& folder)
{
    std::error_code ignored;
    return fs::is_regular_file(folder / "data" / MarkerFile, ignored);
}

// <prefix>/share/orvane for an executable at <prefix>/bin/orvane; empty when the executable is unknown.
fs::path linuxInstalledFolder(const std::string& executable)
{
    if (executable.empty())
        return {};
    return pathOf(executable).parent_path().parent_path() / "share" / "orvane";
}

fs::path executableFolder(const std::string& executable)
{
    return executable.empty() ? fs::path() : pathOf(executable).parent_path();
}

// The installer leaves its uninstaller beside the game; an unpacked zip has none.
bool isWindowsInstallFolder(const fs::path& folder)
{
    std::error_code ignored;
    return !folder.empty() && holdsGameData(folder) &&
           fs::is_regular_file(folder / WindowsUninstaller, ignored);
}

// $XDG_DATA_HOME when it is absolute, else ~/.local/share, as the XDG base directory rules say; empty
// when neither is known.
fs::path xdgDataFolder(const Environment& environment)
{
    const fs::path xdg = pathOf(environment.xdgDataHome);
    if (xdg.is_absolute())
        return xdg;
    const fs::path home = pathOf(environment.home);
    if (home.is_absolute())
        return home / ".local" / "share";
    return {};
}

std::string missingDataMessage(const fs::path& local, const fs::path& other)
{
    std::string message = "Orvane cannot find its data: looked in " + textOf(local / "data");
    if (!other.empty() && other != local)
        message += " and " + textOf(other / "data");
    return message + ". Start it from the folder that holds data/, or install it.";
}

Choice installedChoice(const fs::path& installed, const fs::path& settingsFolder, const char* whatToSet)
{
    if (settingsFolder.empty())
        return {Outcome::NoSettingsFolder, textOf(installed), "",
                std::string("Orvane cannot find a folder for its settings: set ") + whatToSet + "."};
    const fs::path settings = (settingsFolder / "settings.cfg").lexically_normal();
    return {Outcome::Installed, textOf(installed), textOf(settings), ""};
}

Choice chooseOnLinux(const Environment& environment)
{
    const fs::path local = pathOf(environment.workingFolder);
    if (holdsGameData(local))
        return {Outcome::Local, textOf(local), "settings.cfg", ""};
    const fs::path installed = linuxInstalledFolder(environment.executable);
    if (!installed.empty() && holdsGameData(installed))
    {
        const fs::path userData = xdgDataFolder(environment);
        return installedChoice(installed, userData.empty() ? fs::path() : userData / "orvane",
                               "HOME or XDG_DATA_HOME");
    }
    return {Outcome::NoData, "", "", missingDataMessage(local, installed)};
}

// The install folder is checked first: a shortcut starts the installed game in its own folder, where it
// must still not write.
Choice chooseOnWindows(const Environment& environment)
{
    const fs::path local = pathOf(environment.workingFolder);
    const fs::path beside = executableFolder(environment.executable);
    if (isWindowsInstallFolder(beside))
    {
        const fs::path appData = pathOf(environment.appData);
        return installedChoice(beside, appData.is_absolute() ? appData / "Orvane" : fs::path(), "APPDATA");
    }
    if (holdsGameData(local))
        return {Outcome::Local, textOf(local), "settings.cfg", ""};
    if (!beside.empty() && holdsGameData(beside))
        return {Outcome::Local, textOf(beside), "settings.cfg", ""};
    return {Outcome::NoData, "", "", missingDataMessage(local, beside)};
}
} // namespace

Choice choose(const Environment& environment)
{
    return environment.conventions == Conventions::Windows ? chooseOnWindows(environment)
                                                           : chooseOnLinux(environment);
}

Environment current()
{
    Environment environment;
    std::error_code ignored;
    environment.workingFolder = textOf(fs::current_path(ignored));
    environment.executable = kb::platform::executablePath();
    if (const char* xdg = std::getenv("XDG_DATA_HOME"))
        environment.xdgDataHome = xdg;
    environment.home = kb::platform::homeFolder();
    environment.appData = kb::platform::roamingAppDataFolder();
    environment.conventions =
        std::strcmp(kb::platform::name(), "windows") == 0 ? Conventions::Windows : Conventions::Linux;
    return environment;
}

bool apply(const Choice& choice)
{
    if (choice.outcome != Outcome::Local && choice.outcome != Outcome::Installed)
    {
        std::cerr << choice.message << '\n';
        return false;
    }
    std::error_code error;
    fs::current_path(pathOf(choice.workingFolder), error);
    if (error)
    {
        std::cerr << "Orvane cannot enter " << choice.workingFolder << ": " << error.message() << '\n';
        return false;
    }
    // A folder that cannot be made shows up as the settings file's own report when it is saved.
    if (choice.outcome == Outcome::Installed)
        kb::platform::makePrivateFolder(textOf(pathOf(choice.settingsFile).parent_path()));
    kb::Settings::fileName = choice.settingsFile;
    return true;
}
} // namespace datalocation
