#pragma once

#include <kobal/Particles/Distribution.hpp>

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Time.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstddef>

namespace kb
{
class ParticleSystem;

/// Emits particles at a rate, each property drawn from its distribution. Owned by a ParticleSystem.
class UniversalEmitter
{
public:
    /// Particles per second; 0 stops continuous emission.
    void setEmissionRate(float particlesPerSecond);
    void setParticleLifetime(const Distribution<sf::Time>& lifetime);
    void setParticlePosition(const Distribution<sf::Vector2f>& position);
    /// Pixels per second.
    void setParticleVelocity(const Distribution<sf::Vector2f>& velocity);
    /// Degrees.
    void setParticleRotation(const Distribution<float>& rotation);
    /// Degrees per second.
    void setParticleRotationSpeed(const Distribution<float>& rotationSpeed);
    void setParticleScale(const Distribution<sf::Vector2f>& scale);
    void setParticleColor(const Distribution<sf::Color>& color);

    float emissionRate() const { return m_emissionRate; }
    const Distribution<sf::Vector2f>& particlePosition() const { return m_position; }
    const Distribution<sf::Time>& particleLifetime() const { return m_lifetime; }

private:
    friend class ParticleSystem;

    /// Adds the particles due over `dt` (fractions carry over to the next update) to `system`.
    void emit(ParticleSystem& system, sf::Time dt);
    /// Adds `count` particles to `system` at once.
    void burst(ParticleSystem& system, std::size_t count);

    float m_emissionRate = 0.f;
    float m_emissionDifference = 0.f;
    /// Library defaults: 1 s life, origin, at rest, unrotated, unit scale, white.
    Distribution<sf::Time> m_lifetime{sf::seconds(1.f)};
    Distribution<sf::Vector2f> m_position;
    Distribution<sf::Vector2f> m_velocity;
    Distribution<float> m_rotation;
    Distribution<float> m_rotationSpeed;
    Distribution<sf::Vector2f> m_scale{sf::Vector2f(1.f, 1.f)};
    Distribution<sf::Color> m_color{sf::Color::White};
};
} // namespace kb
