#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// A 64-bit hash of the game's data: every file under data/. A replay records it, since the same actions
/// give another game with other prefabs or pictures.
namespace datahash
{
struct FolderHash
{
    std::uint64_t hash = 0;
    /// What could not be read, one line each; each also changed the hash, so that it matches no folder
    /// whose files were all read.
    std::vector<std::string> errors;
};

/// Hashes every file under `folder` (UTF-8): each file's path relative to it, with forward slashes, and its
/// bytes, taken in the order of the paths' bytes. The same files give the same hash on every platform and
/// whatever order the file system lists them in. Links are followed, up to a depth of 32 folders.
FolderHash hashFolder(const std::string& folder);

/// The hash of the running game's data/ (in the working folder), computed the first time it is asked for,
/// and reported then when something could not be read.
std::uint64_t current();
} // namespace datahash
