/*
 * Gives each difficulty its name and finds it again by that name.
 */
#include "Runs/Difficulty.hpp"

namespace difficulty
{
const char* name(Difficulty difficulty)
{
    return difficulty == Difficulty::Gentle ? "Gentle" : "Standard";
}

std::optional<Difficulty> named(const std::string& name)
{
    // Compares exactly: "gentle" finds none.
    for (const Difficulty known : All)
        if (name == difficulty::name(known))
            return known;
    return std::nullopt;
}
} // namespace difficulty
