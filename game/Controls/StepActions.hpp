#pragma once

#include <SFML/System/Vector2.hpp>

/// What the player's controls gave for one step, after the player's bindings (see controls::). Compared
/// exactly, bit for bit: playing back must feed the game the very numbers it had.
struct StepActions
{
    sf::Vector2f thrust;      ///< each -1 ... 1
    bool thrustAsked = false; ///< by any control, even when they cancel out
    float aim = 0.f;          ///< radians
    bool fire = false;
    bool charge = false; ///< pressed in this step
    bool lash = false;   ///< pressed in this step
    bool fade = false;
    bool stance = false;
    bool pause = false; ///< the game paused in this step
};

/// Bit for bit: -0 differs from 0, and a NaN equals the same NaN.
bool operator==(const StepActions& a, const StepActions& b);
inline bool operator!=(const StepActions& a, const StepActions& b)
{
    return !(a == b);
}
