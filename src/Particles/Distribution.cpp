/*
 * Produces random values from a kind and two stored parameters. The factory functions choose the
 * kind and pack the parameters, and each call of the resulting object hands them to the sample()
 * overload for its value type, which draws anew. A kind that an overload doesn't handle yields the
 * first parameter unchanged, so it acts as a constant.
 */
#include <kobal/Particles/Distribution.hpp>

#include <kobal/System/Assert.hpp>
#include <kobal/System/Math.hpp>
#include <kobal/System/Random.hpp>

#include <cmath>

namespace kb
{
namespace
{
// Keeps the vector's length; (1, 0) turned by 90 degrees becomes (0, 1), which is clockwise where
// y points down.
sf::Vector2f rotated(sf::Vector2f v, float degrees)
{
    const float radians = math::toRadians(degrees);
    const float s = std::sin(radians);
    const float c = std::cos(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// One overload per value type; each answers only the kinds that mean something for its type.
float sample(Distribution<float>::Kind kind, float a, float b)
{
    if (kind == Distribution<float>::Kind::Uniform)
        return effectRandom(a, b);
    return a;
}

sf::Time sample(Distribution<sf::Time>::Kind kind, sf::Time a, sf::Time b)
{
    if (kind == Distribution<sf::Time>::Kind::Uniform)
        return sf::seconds(effectRandom(a.asSeconds(), b.asSeconds()));
    return a;
}

sf::Vector2f sample(Distribution<sf::Vector2f>::Kind kind, sf::Vector2f a, sf::Vector2f b)
{
    using Kind = Distribution<sf::Vector2f>::Kind;
    switch (kind)
    {
    case Kind::Disc:
    {
        // The area within radius r grows with r squared, so the radius goes with the root of a uniform
        // number; a uniform radius would crowd the points at the centre.
        const float radius = b.x * std::sqrt(effectRandom(0.f, 1.f));
        // With radius 10, a random 0.25 gives distance 5: a quarter of the points fall within half
        // the radius, just as a quarter of the area does.
        return a + rotated({radius, 0.f}, effectRandom(0.f, 360.f));
    }
    case Kind::Deflection:
    {
        // The absolute value keeps the range in order for a negative spread.
        const float spread = std::abs(b.x);
        return rotated(a, effectRandom(-spread, spread));
    }
    case Kind::UniformScale:
    {
        // One number serves both axes, so the proportions are kept.
        const float s = effectRandom(a.x, b.x);
        return {s, s};
    }
    default:
        return a;
    }
}

// Colours have no random kind here: the first one is the result.
sf::Color sample(Distribution<sf::Color>::Kind, sf::Color a, sf::Color)
{
    return a;
}
} // namespace

template <typename T>
T Distribution<T>::operator()() const
{
    return sample(m_kind, m_a, m_b);
}

// The template's body is visible only in this source file, so each value type needs its
// instantiation here, as well as a sample() overload.
template float Distribution<float>::operator()() const;
template sf::Time Distribution<sf::Time>::operator()() const;
template sf::Vector2f Distribution<sf::Vector2f>::operator()() const;
template sf::Color Distribution<sf::Color>::operator()() const;

namespace distributions
{
Distribution<float> uniform(float min, float max)
{
    KB_ASSERT(min <= max, "min <= max");
    return {Distribution<float>::Kind::Uniform, min, max};
}

Distribution<sf::Time> uniform(sf::Time min, sf::Time max)
{
    KB_ASSERT(min <= max, "min <= max");
    return {Distribution<sf::Time>::Kind::Uniform, min, max};
}

Distribution<sf::Vector2f> circle(sf::Vector2f centre, float radius)
{
    // The radius fills both components, but sampling reads only x.
    return {Distribution<sf::Vector2f>::Kind::Disc, centre, {radius, radius}};
}

// The spread counts to either side: 30 covers a fan of 60 degrees around the direction, whose
// length is kept.
Distribution<sf::Vector2f> deflect(sf::Vector2f direction, float spreadDegrees)
{
    return {Distribution<sf::Vector2f>::Kind::Deflection, direction, {spreadDegrees, spreadDegrees}};
}

Distribution<sf::Vector2f> uniformScale(float min, float max)
{
    // Equal limits are allowed and give a fixed scale.
    KB_ASSERT(min <= max, "min <= max");
    return {Distribution<sf::Vector2f>::Kind::UniformScale, {min, min}, {max, max}};
}
} // namespace distributions
} // namespace kb
