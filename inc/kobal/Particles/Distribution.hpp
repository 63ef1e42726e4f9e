#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Time.hpp>
#include <SFML/System/Vector2.hpp>

namespace kb
{
/// How an emitter picks one property of a new particle. A small value type with a fixed set of kinds,
/// sampled with a switch: no virtual or std::function call per particle.
template <typename T>
class Distribution
{
public:
    enum class Kind
    {
        Constant,
        Uniform,      ///< float or time in [a, b]
        Disc,         ///< point uniformly in the disc of centre a and radius b.x
        Deflection,   ///< direction a turned by a uniform angle in [-b.x, +b.x] degrees
        UniformScale, ///< (s, s) with s uniform in [a.x, b.x]
    };

    /// A constant default value.
    Distribution(T value = T()) : m_kind(Kind::Constant), m_a(value), m_b(value) {}
    Distribution(Kind kind, T a, T b) : m_kind(kind), m_a(a), m_b(b) {}

    /// Draws a value with kb::effectRandom: particles are only looked at, and never draw the game's numbers.
    T operator()() const;

    Kind kind() const { return m_kind; }
    const T& a() const { return m_a; }
    const T& b() const { return m_b; }

private:
    Kind m_kind;
    T m_a;
    T m_b;
};

namespace distributions
{
template <typename T>
Distribution<T> constant(T value)
{
    return Distribution<T>(value);
}
/// Uniform in [min, max]; min > max is a programming error.
Distribution<float> uniform(float min, float max);
Distribution<sf::Time> uniform(sf::Time min, sf::Time max);
/// A point uniformly distributed over the disc (not crowded at the centre).
Distribution<sf::Vector2f> circle(sf::Vector2f centre, float radius);
/// `direction` turned by a uniform random angle in [-spreadDegrees, +spreadDegrees].
Distribution<sf::Vector2f> deflect(sf::Vector2f direction, float spreadDegrees);
/// (s, s) with s uniform in [min, max].
Distribution<sf::Vector2f> uniformScale(float min, float max);
} // namespace distributions
} // namespace kb
