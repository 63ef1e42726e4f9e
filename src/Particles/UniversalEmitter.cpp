#include <kobal/Particles/UniversalEmitter.hpp>

#include <kobal/Particles/ParticleSystem.hpp>
#include <kobal/System/Assert.hpp>

#include <algorithm>

namespace kb
{
void UniversalEmitter::setEmissionRate(float particlesPerSecond)
{
    KB_ASSERT(particlesPerSecond >= 0.f, "particlesPerSecond >= 0");
    m_emissionRate = particlesPerSecond;
}

void UniversalEmitter::setParticleLifetime(const Distribution<sf::Time>& lifetime)
{
    m_lifetime = lifetime;
}

void UniversalEmitter::setParticlePosition(const Distribution<sf::Vector2f>& position)
{
    m_position = position;
}

void UniversalEmitter::setParticleVelocity(const Distribution<sf::Vector2f>& velocity)
{
    m_velocity = velocity;
}

void UniversalEmitter::setParticleRotation(const Distribution<float>& rotation)
{
    m_rotation = rotation;
}

void UniversalEmitter::setParticleRotationSpeed(const Distribution<float>& rotationSpeed)
{
    m_rotationSpeed = rotationSpeed;
}

void UniversalEmitter::setParticleScale(const Distribution<sf::Vector2f>& scale)
{
    m_scale = scale;
}

void UniversalEmitter::setParticleColor(const Distribution<sf::Color>& color)
{
    m_color = color;
}

void UniversalEmitter::emit(ParticleSystem& system, sf::Time dt)
{
    // Short frames at low rates owe less than one particle each; the remainder is kept so that the rate
    // holds over time whatever the frame length.
    const float due = m_emissionRate * dt.asSeconds() + m_emissionDifference;
    const auto room = static_cast<float>(system.room());
    if (due >= room)
    {
        // A full system owes nothing: a debt kept while it is full would pour out all at once later.
        m_emissionDifference = 0.f;
        burst(system, system.room());
        return;
    }
    const auto count = static_cast<std::size_t>(due);
    m_emissionDifference = due - static_cast<float>(count);
    burst(system, count);
}

void UniversalEmitter::burst(ParticleSystem& system, std::size_t count)
{
    count = std::min(count, system.room());
    system.reserveFor(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        // Drawn one by one in a fixed order (C++ leaves the order of arguments open), so a seed repeats a
        // burst.
        const sf::Time lifetime = m_lifetime();
        const sf::Vector2f position = m_position();
        const sf::Vector2f velocity = m_velocity();
        const float rotation = m_rotation();
        const float rotationSpeed = m_rotationSpeed();
        const sf::Vector2f scale = m_scale();
        const sf::Color color = m_color();
        system.add(position, velocity, rotation, rotationSpeed, scale, color, lifetime.asSeconds());
    }
}
} // namespace kb
