// The Windows side of the platform layer. Every call that takes a text or a path uses the wide-character
// API: the narrow ones read the ANSI code page, in which a user name like "Zoë" may not exist.
#include <kobal/System/Platform.hpp>

#include "PlatformShared.hpp"

#include <AL/alc.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>

namespace kb::platform
{
namespace
{
// A message some desktop helpers post to every thread of a program; left in the queue it keeps the
// window's own messages waiting.
constexpr UINT ForeignThreadMessage = 0xC042;

std::wstring wide(const std::string& utf8)
{
    if (utf8.empty())
        return {};
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), length);
    return text;
}

std::string utf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), length, nullptr,
                        nullptr);
    return bytes;
}

UINT iconOf(Severity severity)
{
    switch (severity)
    {
    case Severity::Info:
        return MB_ICONINFORMATION;
    case Severity::Warning:
        return MB_ICONWARNING;
    default:
        return MB_ICONERROR;
    }
}

// Where a symbolic link leads, as Windows itself resolves it: the C++ library MinGW ships takes a link for
// the file it leads to, so replaceableTarget leaves it as it is. The path itself when it cannot be opened
// (it need not exist yet).
std::wstring finalPath(const std::wstring& path)
{
    const HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return path;
    std::wstring final(MAX_PATH, L'\0');
    DWORD length = GetFinalPathNameByHandleW(file, final.data(), static_cast<DWORD>(final.size()), 0);
    if (length >= final.size())
    {
        final.resize(length);
        length = GetFinalPathNameByHandleW(file, final.data(), static_cast<DWORD>(final.size()), 0);
    }
    CloseHandle(file);
    if (length == 0 || length >= final.size())
        return path;
    final.resize(length);
    return final;
}

Replacement failureOf(DWORD error)
{
    const bool full = error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL;
    return {full ? Replacement::DiskFull : Replacement::Failed};
}

bool writeAll(HANDLE file, const std::string& text)
{
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0)
    {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(left, 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file, data, chunk, &written, nullptr))
            return false;
        if (written == 0)
        {
            SetLastError(
                ERROR_HANDLE_DISK_FULL); // what a write that takes nothing and reports no error means
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}
} // namespace

const char* name()
{
    return "windows";
}

const char* displayName()
{
    return "Windows";
}

void showMessageBox(Severity severity, const std::string& caption, const std::string& text)
{
    if (isNonInteractive())
    {
        writeToStandardError(caption, text);
        return;
    }
    // Task-modal: the game's windows wait until the player has read it.
    if (MessageBoxW(nullptr, wide(text).c_str(), wide(caption).c_str(),
                    MB_OK | MB_TASKMODAL | iconOf(severity)) == 0)
        writeToStandardError(caption, text);
}

void openUrl(const std::string& url)
{
    // The address is handed to the shell as the file to open, never as part of a command line. A failed
    // launch is ignored.
    ShellExecuteW(nullptr, L"open", wide(url).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

bool isForegroundWindow(const sf::Window& window)
{
    const HWND handle = window.getSystemHandle();
    return handle && GetForegroundWindow() == handle;
}

void drainThreadMessages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, ForeignThreadMessage, ForeignThreadMessage, PM_REMOVE))
    {
    }
}

bool hasSoundOutput()
{
    // OpenAL is linked into the program; SFML does not tell whether its device opened.
    return alcGetCurrentContext() != nullptr;
}

std::string executablePath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;)
    {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return "";
        if (length < path.size())
        {
            path.resize(length);
            return utf8(path);
        }
        path.resize(path.size() * 2);
    }
}

std::string roamingAppDataFolder()
{
    PWSTR folder = nullptr;
    std::string result;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &folder)))
        result = utf8(folder);
    CoTaskMemFree(folder);
    return result;
}

std::string homeFolder()
{
    PWSTR folder = nullptr;
    std::string result;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Profile, 0, nullptr, &folder)))
        result = utf8(folder);
    CoTaskMemFree(folder);
    return result;
}

// A folder under the user's profile is the user's own already.
bool makePrivateFolder(const std::string& folder)
{
    std::error_code ignored;
    const std::filesystem::path path = std::filesystem::u8path(folder);
    std::filesystem::create_directories(path, ignored);
    return std::filesystem::is_directory(path, ignored);
}

Replacement replaceFile(const std::string& path, const std::string& text)
{
    std::string resolved;
    if (!replaceableTarget(path, resolved))
        return {Replacement::Failed};
    const std::wstring target = finalPath(wide(resolved));
    const std::wstring temporary = wide(temporaryFor(utf8(target), GetCurrentProcessId()));
    const HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return failureOf(GetLastError());
    DWORD error = writeAll(file, text) && FlushFileBuffers(file) ? ERROR_SUCCESS : GetLastError();
    if (!CloseHandle(file) && error == ERROR_SUCCESS)
        error = GetLastError();
    // MOVEFILE_WRITE_THROUGH returns only once the new name is on the disk.
    if (error == ERROR_SUCCESS &&
        !MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        error = GetLastError();
    if (error != ERROR_SUCCESS)
    {
        DeleteFileW(temporary.c_str());
        return failureOf(error);
    }
    return {Replacement::Replaced};
}

Creation createFile(const std::string& path, const std::string& bytes)
{
    const std::wstring target = wide(path);
    const std::wstring temporary = wide(temporaryFor(path, GetCurrentProcessId()));
    const HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD error = file == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
    if (file != INVALID_HANDLE_VALUE)
    {
        if (!writeAll(file, bytes) || !FlushFileBuffers(file))
            error = GetLastError();
        if (!CloseHandle(file) && error == ERROR_SUCCESS)
            error = GetLastError();
    }
    // Without MOVEFILE_REPLACE_EXISTING the move refuses a name in use.
    if (error == ERROR_SUCCESS && !MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH))
        error = GetLastError();
    if (error == ERROR_SUCCESS)
        return {Creation::Created};
    DeleteFileW(temporary.c_str());
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
        return {Creation::Taken};
    return {failureOf(error).outcome == Replacement::DiskFull ? Creation::DiskFull : Creation::Failed};
}

// Large pages on Windows need a privilege that players' accounts do not hold.
std::vector<std::string> arguments(int, char**)
{
    int count = 0;
    LPWSTR* wideArguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> result;
    for (int i = 1; wideArguments && i < count; ++i)
        result.push_back(utf8(wideArguments[i]));
    LocalFree(wideArguments);
    return result;
}
void useStartingConsole()
{
    // Streams redirected to a file or a pipe already lead somewhere.
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (output != nullptr && output != INVALID_HANDLE_VALUE && GetFileType(output) != FILE_TYPE_UNKNOWN)
        return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    std::FILE* reopened = nullptr;
    freopen_s(&reopened, "CONOUT$", "w", stdout);
    freopen_s(&reopened, "CONOUT$", "w", stderr);
}
} // namespace kb::platform
