#include "Replay/DataHash.hpp"

#include <kobal/System/Hash64.hpp>
#include <kobal/System/Log.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace datahash
{
namespace
{
// Deeper than any real data: a link that leads back up would otherwise be followed without end.
constexpr int MaxDepth = 32;

struct Found
{
    std::string relative; ///< with forward slashes; a folder's ends in one
    fs::path path;        ///< empty when it cannot be read
};

// Every file under `folder`, and everything that could not be read, with relative paths under `prefix`.
void collect(const fs::path& folder, const std::string& prefix, int depth, std::vector<Found>& found)
{
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    {
        const std::string relative = prefix + it->path().filename().u8string();
        std::error_code ignored;
        if (it->is_directory(ignored) && depth < MaxDepth)
            collect(it->path(), relative + "/", depth + 1, found);
        else if (it->is_regular_file(ignored))
            found.push_back({relative, it->path()});
        else // a broken link, a device, a folder too deep
            found.push_back({relative, {}});
    }
    if (error)
        found.push_back({prefix, {}});
}

// The file's bytes, and their length; nothing when it cannot be read to its end.
bool hashFile(const fs::path& path, std::vector<char>& buffer, std::uint64_t& hash)
{
    if (path.empty())
        return false;
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open())
        return false;
    kb::Hash64 bytes;
    while (file.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || file.gcount() > 0)
        bytes.add(buffer.data(), static_cast<std::size_t>(file.gcount()));
    hash = bytes.value();
    return file.eof() && !file.bad();
}

// What the hash takes before each path.
enum Kind : std::uint64_t
{
    File = 0,
    Unreadable = 1
};
} // namespace

FolderHash hashFolder(const std::string& folder)
{
    std::vector<Found> found;
    collect(fs::u8path(folder), "", 0, found);
    std::sort(found.begin(), found.end(),
              [](const Found& a, const Found& b) { return a.relative < b.relative; });

    FolderHash result;
    kb::Hash64 hash;
    std::vector<char> buffer(1 << 20);
    for (const Found& entry : found)
    {
        std::uint64_t bytes = 0;
        const bool read = hashFile(entry.path, buffer, bytes);
        hash.addNumber(read ? File : Unreadable).addNumber(entry.relative.size()).add(entry.relative);
        if (read)
            hash.addNumber(bytes);
        else
            result.errors.push_back("'" + folder + "/" + entry.relative + "' cannot be read");
    }
    result.hash = hash.value();
    return result;
}

std::uint64_t current()
{
    static const std::uint64_t hash = []
    {
        const FolderHash data = hashFolder("data");
        if (!data.errors.empty())
        {
            kb::Log::stream
                << "Some of the game's data cannot be read, so replays will take it for other data:";
            for (const std::string& error : data.errors)
                kb::Log::stream << "\n" << error;
            kb::Log::flush(kb::Log::Warning);
        }
        return data.hash;
    }();
    return hash;
}
} // namespace datahash
