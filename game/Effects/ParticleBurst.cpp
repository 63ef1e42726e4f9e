/*
 * Sets up a particle entity and makes it emit; burst() relies on prepare()'s null return to stop
 * early.
 */
#include "Effects/ParticleBurst.hpp"

#include <kobal/Game/ParticleEntity.hpp>

namespace effects
{
kb::ParticleEntity* prepare(kb::ParticleEntity* particles, sf::Vector2f at, const sf::Color& color, float low,
                            float high)
{
    if (!particles)
        return nullptr;
    particles->setParticleColor(color);
    particles->setParticleScale(low, high);
    particles->setPosition(at.x, at.y);
    return particles;
}

void burst(kb::ParticleEntity* particles, sf::Vector2f at, const sf::Color& color, float low, float high,
           int count)
{
    if (!prepare(particles, at, color, low, high))
        return;
    // A count of 0 or less emits nothing, yet the colour, size and position set above stay
    // changed.
    for (int i = 0; i < count; ++i)
        particles->emitOnce();
}
} // namespace effects
