#pragma once

#include <optional>
#include <string>

/// How hard the game under way is. Standard is the game as designed; Gentle eases it for a first week.
enum class Difficulty
{
    Standard,
    Gentle,
};

namespace difficulty
{
/// "Standard" or "Gentle": the name in settings.cfg, the records and the menus.
const char* name(Difficulty difficulty);
/// The difficulty called `name`, if any.
std::optional<Difficulty> named(const std::string& name);
} // namespace difficulty
