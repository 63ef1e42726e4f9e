#pragma once

#include <kobal/Game/EntityRef.hpp>

#include <functional>

/// Where a HUD bar reads what it shows. The bar's owner (the ship, the boss) hands one in when it spawns
/// the bar, so that the bar knows nothing of it: `ratio` gives the owner's current value over its maximum
/// (1 full, 0 or below empty). The bar asks at each of its own updates, and only while `owner` lives.
struct BarSource
{
    kb::EntityRef<kb::Entity> owner;
    std::function<float()> ratio;
};
