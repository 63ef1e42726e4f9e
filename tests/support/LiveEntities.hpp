#pragma once

#include <kobal/Game/World.hpp>

#include <cstddef>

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
} // namespace test
