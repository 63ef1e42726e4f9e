// The parts of the platform layer that are the same everywhere.
#include <kobal/System/Platform.hpp>

#include "PlatformShared.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace kb::platform
{
namespace
{
constexpr const char* TemporaryMark = ".tmp-";

// "<name>.tmp-" and nothing after it but a process number.
bool isTemporaryOf(const std::string& candidate, const std::string& name)
{
    const std::string prefix = name + TemporaryMark;
    if (candidate.size() <= prefix.size() || candidate.compare(0, prefix.size(), prefix) != 0)
        return false;
    return candidate.find_first_not_of("0123456789", prefix.size()) == std::string::npos;
}

// A replacement takes milliseconds; a temporary untouched for a minute belongs to no save still running.
bool isStale(const fs::path& file)
{
    std::error_code error;
    if (fs::symlink_status(file, error).type() != fs::file_type::regular)
        return false; // the game makes plain files only
    const fs::file_time_type changed = fs::last_write_time(file, error);
    return !error && changed < fs::file_time_type::clock::now() - std::chrono::minutes(1);
}

void removeStaleTemporariesOf(const fs::path& file)
{
    const std::string name = file.filename().u8string();
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
    {
        std::error_code ignored;
        if (isTemporaryOf(entry->path().filename().u8string(), name) && isStale(entry->path()))
            fs::remove(entry->path(), ignored);
    }
}
} // namespace

bool isNonInteractive()
{
    const char* value = std::getenv("ORVANE_NONINTERACTIVE");
    return value && *value && std::strcmp(value, "0") != 0;
}

void writeToStandardError(const std::string& caption, const std::string& text)
{
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    std::fflush(stderr);
}

std::string temporaryFor(const std::string& path, unsigned long process)
{
    return path + TemporaryMark + std::to_string(process);
}

bool replaceableTarget(const std::string& path, std::string& target)
{
    fs::path current = fs::u8path(path);
    // As many links in a row as Linux itself follows.
    for (int link = 0; link <= 40; ++link)
    {
        std::error_code error;
        const fs::file_type type = fs::symlink_status(current, error).type();
        if (type == fs::file_type::regular || type == fs::file_type::not_found)
        {
            target = current.u8string();
            return true;
        }
        if (type != fs::file_type::symlink)
            return false;
        const fs::path next = fs::read_symlink(current, error);
        if (error)
            return false;
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    return false;
}

void removeStaleTemporaries(const std::string& path)
{
    std::string target;
    if (replaceableTarget(path, target))
        removeStaleTemporariesOf(fs::u8path(target));
    // Before saves wrote through links, a linked file's temporary was made beside the link.
    if (target != path)
        removeStaleTemporariesOf(fs::u8path(path));
}
} // namespace kb::platform
