#pragma once

#include <SFML/System/Vector2.hpp>

class BulletEntityBase;

/// The light and debris every bullet throws on impact, on the game's shared particle entities, in the
/// bullet's own colour.
namespace bullets
{
/// The impact entity's burst at `at`: particles sized in [low, high], or [low, high + extra] one time in
/// eleven (9 or 10 of 0 ... 10).
void impactBurst(const BulletEntityBase& bullet, sf::Vector2f at, float low, float high, float extra);

struct Spray
{
    float low, high; ///< fragment size
    int count;
    float slowest, fastest;  ///< pixels per second
    float direction;         ///< radians
    float narrowest, widest; ///< spread, degrees
};

/// The impact-bits entity's spray of fragments from `at`; each fragment's speed, then spread, drawn anew.
void fragmentSpray(const BulletEntityBase& bullet, sf::Vector2f at, const Spray& spray);
} // namespace bullets
