// The Linux side of the platform layer.
#include <kobal/System/Platform.hpp>
#include <kobal/System/PlatformLinux.hpp>

#include "PlatformShared.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <dlfcn.h>
#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace kb::platform
{
namespace
{
const char* zenitySwitch(Severity severity)
{
    switch (severity)
    {
    case Severity::Info:
        return "--info";
    case Severity::Warning:
        return "--warning";
    default:
        return "--error";
    }
}

const char* kdialogSwitch(Severity severity)
{
    switch (severity)
    {
    case Severity::Info:
        return "--msgbox";
    case Severity::Warning:
        return "--sorry";
    default:
        return "--error";
    }
}

// The tools to try, best first; each shows the text as plain text with the level's icon and caption.
std::vector<std::vector<std::string>> dialogCommands(Severity severity, const std::string& caption,
                                                     const std::string& text)
{
    return {
        {"zenity", zenitySwitch(severity), "--no-markup", "--title", caption, "--text", text},
        {"kdialog", "--title", caption, kdialogSwitch(severity), text},
        {"xmessage", "-center", "-title", caption, "-buttons", "OK:0", "-default", "OK",
         caption + ": " + text},
    };
}

bool hasDisplay()
{
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

// The strings must outlive the returned vector, which ends with the null the exec calls expect.
std::vector<char*> argumentVector(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    return argv;
}

void reap(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
    {
    }
}

// Starts the program as a grandchild: the child in between exits at once and is reaped here, and the
// grandchild, adopted by the system, is never waited for, so it may run as long as it likes without
// leaving a zombie. Between fork and exec only async-signal-safe calls are made, as the game has threads.
void startDetached(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv = argumentVector(arguments);
    const pid_t child = fork();
    if (child < 0)
        return;
    if (child == 0)
    {
        if (fork() == 0)
        {
            setsid(); // its own session: a Ctrl+C meant for the game does not reach the browser
            execvp(argv[0], argv.data());
            _exit(127);
        }
        _exit(0);
    }
    reap(child);
}

// Exit code 127 from a spawned child means the tool could not be executed.
bool waitForDialog(int pid)
{
    int status = 0;
    if (waitpid(pid, &status, 0) < 0)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) != 127;
}
bool writeAll(int descriptor, const std::string& text)
{
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0)
    {
        const ssize_t written = ::write(descriptor, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return false;
        if (written == 0)
        {
            errno = ENOSPC; // what a write that takes nothing and reports no error means
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

Replacement failureOf(int error)
{
    return {error == ENOSPC || error == EDQUOT ? Replacement::DiskFull : Replacement::Failed};
}

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

// The file `path` made anew with `text`, on the disk: 0, or what went wrong.
int writeDurably(const std::string& path, const std::string& text)
{
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return errno;
    int error = writeAll(descriptor, text) && ::fsync(descriptor) == 0 ? 0 : errno;
    if (::close(descriptor) != 0 && error == 0)
        error = errno; // a network file system may tell of a full disk only now
    return error;
}

// Makes a rename in the folder of `path` durable.
void syncFolderOf(const std::string& path)
{
    const int folder = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return;
    ::fsync(folder);
    ::close(folder);
}

// Gives `temporary` the name `path` only if nothing has it, in one step that no other program can come
// between: EEXIST otherwise. File systems without that kind of rename (some network and FUSE ones) take a
// hard link instead, which refuses a name in use as well; the temporary then keeps its own name too.
int nameIfFree(const std::string& temporary, const std::string& path)
{
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    return ::link(temporary.c_str(), path.c_str()) == 0 ? 0 : errno;
}
} // namespace

bool hasSoundOutput()
{
    // OpenAL is loaded by SFML's audio module; it is asked directly because SFML does not tell whether its
    // device opened.
    using CurrentContext = void* (*)();
    const auto currentContext = reinterpret_cast<CurrentContext>(dlsym(RTLD_DEFAULT, "alcGetCurrentContext"));
    return currentContext && currentContext() != nullptr;
}

const char* name()
{
    return "linux";
}

const char* displayName()
{
    return "Linux";
}

int spawnProgram(const std::vector<std::string>& arguments)
{
    if (arguments.empty())
        return -1;
    std::vector<char*> argv = argumentVector(arguments);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    return pid;
}

void showMessageBox(Severity severity, const std::string& caption, const std::string& text)
{
    if (isNonInteractive() || !hasDisplay())
    {
        writeToStandardError(caption, text);
        return;
    }
    for (const auto& command : dialogCommands(severity, caption, text))
    {
        const int pid = spawnProgram(command);
        if (pid > 0 && waitForDialog(pid))
            return;
    }
    writeToStandardError(caption, text);
}

bool isForegroundWindow(const sf::Window& window)
{
    return window.hasFocus();
}

// X11 has no thread messages.
void drainThreadMessages() {}

std::string executablePath()
{
    std::error_code ignored;
    return std::filesystem::read_symlink("/proc/self/exe", ignored).string();
}

std::string roamingAppDataFolder()
{
    return "";
}

std::string homeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    const passwd* user = ::getpwuid(::getuid());
    return user && user->pw_dir ? user->pw_dir : "";
}

bool makePrivateFolder(const std::string& folder)
{
    std::error_code ignored;
    const std::filesystem::path path(folder);
    std::filesystem::create_directories(path.parent_path(), ignored);
    ::mkdir(folder.c_str(), 0700);
    return std::filesystem::is_directory(path, ignored);
}

Replacement replaceFile(const std::string& path, const std::string& text)
{
    std::string target;
    if (!replaceableTarget(path, target))
        return {Replacement::Failed};
    const std::string temporary = temporaryFor(target, static_cast<unsigned long>(::getpid()));
    int error = writeDurably(temporary, text);
    if (error == 0 && std::rename(temporary.c_str(), target.c_str()) != 0)
        error = errno;
    if (error != 0)
    {
        std::remove(temporary.c_str());
        return failureOf(error);
    }
    syncFolderOf(target);
    return {Replacement::Replaced};
}

Creation createFile(const std::string& path, const std::string& bytes)
{
    const std::string temporary = temporaryFor(path, static_cast<unsigned long>(::getpid()));
    int error = writeDurably(temporary, bytes);
    if (error == 0)
        error = nameIfFree(temporary, path);
    std::remove(temporary.c_str()); // gone already, unless a link or a failure left it
    if (error == EEXIST)
        return {Creation::Taken};
    if (error != 0)
        return {error == ENOSPC || error == EDQUOT ? Creation::DiskFull : Creation::Failed};
    syncFolderOf(path);
    return {Creation::Created};
}

void openUrl(const std::string& url)
{
    // On many desktops xdg-open lives as long as the browser it started: waiting for it would freeze the
    // game. A failed launch is ignored.
    startDetached({"xdg-open", url});
}
std::vector<std::string> arguments(int argc, char** argv)
{
    return std::vector<std::string>(argv + std::min(argc, 1), argv + argc);
}
void useStartingConsole() {}
} // namespace kb::platform
