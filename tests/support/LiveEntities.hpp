#pragma once

#include <kobal/Game/World.hpp>

#include <cstddef>
#include <vector>

namespace test
{
/// Live entities of kind T.
template <typename T>
std::size_t liveCount()
{
    std::size_t count = 0;
    for (const auto& entity : kb::World::getEntities())
        if (dynamic_cast<const T*>(entity.get()))
            ++count;
    return count;
}

/// The live entities of kind T, in the World's order.
template <typename T>
std::vector<T*> liveEntities()
{
    std::vector<T*> found;
    for (const auto& entity : kb::World::getEntities())
        if (auto* one = dynamic_cast<T*>(entity.get()))
            found.push_back(one);
    return found;
}
} // namespace test
