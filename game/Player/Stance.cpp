/*
 * Keeps one constant set of values per stance and returns references to them, so a lookup copies
 * nothing. The values are filled in by position and must follow the order of the fields in
 * StanceTraits.
 */
#include "Player/Stance.hpp"

namespace
{
const StanceTraits Green{
    sf::milliseconds(110),
    0.f,
    "idle_green",
    {120, 210, 40, 100},
    {160, 255, 100, 255},
    {140, 255, 50, 255},
    160.f, // (160 / 30)^2 = 28.44 m/s
    4.f,
    3.f,
    1.f,
    1.f,
    1.f,
    true,
    {120, 255, 120, 255},
    {120, 210, 40, 255},
    {120, 220, 40, 255},
};

// The 80 ms interval allows 12.5 shots a second, against about 9 in Green.
const StanceTraits Red{
    sf::milliseconds(80),
    0.05f,
    "idle_red",
    {220, 120, 50, 100},
    {255, 100, 80, 255},
    {255, 80, 50, 255},
    150.f, // (150 / 30)^2 = 25 m/s
    2.f,
    2.f,
    1.5f,
    1.5f,
    1.25f,
    false,
    {255, 120, 120, 255},
    {255, 120, 120, 255},
    {255, 90, 90, 255},
};
} // namespace

const StanceTraits& stanceTraits(Stance stance)
{
    return stance == Stance::Red ? Red : Green;
}

Stance otherStance(Stance stance)
{
    return stance == Stance::Red ? Stance::Green : Stance::Red;
}
