/*
 * Saves prefab text in the temporary folder and, through spawn(), loads it by path into a new
 * plain entity, as a prefab on disk would be.
 */
#include "support/PrefabFiles.hpp"

#include <kobal/Game/PrefabLoader.hpp>
#include <kobal/Game/World.hpp>

#include <filesystem>

namespace test
{
std::string PrefabFiles::write(const std::string& name, const std::string& text) const
{
    const std::string path = folder.file(name);
    // A name may contain subfolders, which must exist before the file can be written.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    writeText(path, text);
    return path;
}

kb::Entity* PrefabFiles::spawn(const std::string& name, const std::string& text) const
{
    const std::string path = write(name, text);
    kb::Entity* entity = kb::World::spawn<kb::Entity>();
    kb::PrefabLoader::load(path, entity);
    return entity;
}
} // namespace test
