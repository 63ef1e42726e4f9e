#pragma once

#include <SFML/System/Vector2.hpp>

#include <cmath>

/// The small geometry every part of the game needs, in one place so that every conversion rounds alike.
namespace kb::math
{
constexpr float Pi = 3.14159265358979f;
constexpr float RadiansPerDegree = Pi / 180.f;
constexpr float DegreesPerRadian = 180.f / Pi;

constexpr float toRadians(float degrees)
{
    return degrees * RadiansPerDegree;
}

constexpr float toDegrees(float radians)
{
    return radians * DegreesPerRadian;
}

/// `degrees` brought into [-180, 180).
inline float wrapDegrees(float degrees)
{
    const float wrapped = std::fmod(degrees + 180.f, 360.f);
    return (wrapped < 0.f ? wrapped + 360.f : wrapped) - 180.f;
}

/// `radians` brought into [-pi, pi).
inline float wrapRadians(float radians)
{
    const float wrapped = std::fmod(radians + Pi, 2.f * Pi);
    return (wrapped < 0.f ? wrapped + 2.f * Pi : wrapped) - Pi;
}

/// The direction from `from` to `to`, in radians (atan2 in screen coordinates, y down).
inline float angleTo(sf::Vector2f from, sf::Vector2f to)
{
    return std::atan2(to.y - from.y, to.x - from.x);
}

inline float length(sf::Vector2f v)
{
    return std::hypot(v.x, v.y);
}

/// `v` scaled to length 1; the zero vector stays zero rather than becoming NaN.
inline sf::Vector2f normalized(sf::Vector2f v)
{
    const float l = length(v);
    return l > 0.f ? v / l : sf::Vector2f();
}

/// The unit vector at `radians` from the x axis.
inline sf::Vector2f direction(float radians)
{
    return {std::cos(radians), std::sin(radians)};
}

constexpr float lerp(float from, float to, float t)
{
    return from + (to - from) * t;
}

inline sf::Vector2f lerp(sf::Vector2f from, sf::Vector2f to, float t)
{
    return from + (to - from) * t;
}
} // namespace kb::math
