#pragma once

#include "support/TempFolder.hpp"

#include <kobal/Game/Entity.hpp>

#include <string>

namespace test
{
/// Writes prefab files into a temporary folder and loads them into spawned entities.
class PrefabFiles
{
public:
    /// Writes `text` as `name` and returns its path.
    std::string write(const std::string& name, const std::string& text) const;
    /// Writes `text` as `name`, spawns a plain entity and loads the file into it.
    kb::Entity* spawn(const std::string& name, const std::string& text) const;

    TempFolder folder;
};
} // namespace test
