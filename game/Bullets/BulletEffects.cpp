#include "Bullets/BulletEffects.hpp"

#include "Bullets/BulletEntityBase.hpp"
#include "Shared/GameGlobals.hpp"

#include <kobal/Game/Components/Renderer.hpp>
#include <kobal/Game/ParticleEntity.hpp>
#include <kobal/System/Random.hpp>

namespace bullets
{
namespace
{
sf::Color colorOf(const BulletEntityBase& bullet)
{
    const kb::Renderer* look = bullet.components().renderer;
    return look ? look->m_color : sf::Color::White;
}
} // namespace

void impactBurst(const BulletEntityBase& bullet, sf::Vector2f at, float low, float high, float extra)
{
    const bool big = kb::random(0, 10) >= 9;
    kb::ParticleEntity* impact = GameGlobals::get()->m_impactParticles.get();
    if (!impact)
        return;
    impact->setParticleColor(colorOf(bullet));
    impact->setParticleScale(low, big ? high + extra : high);
    impact->setPosition(at.x, at.y);
    impact->emitOnce();
}

void fragmentSpray(const BulletEntityBase& bullet, sf::Vector2f at, const Spray& spray)
{
    kb::ParticleEntity* bits = GameGlobals::get()->m_impactBitsParticles.get();
    if (!bits)
        return;
    bits->setParticleColor(colorOf(bullet));
    bits->setParticleScale(spray.low, spray.high);
    bits->setPosition(at.x, at.y);
    for (int i = 0; i < spray.count; ++i)
    {
        const float speed = kb::random(spray.slowest, spray.fastest);
        // A fixed spread draws nothing, so that the game's sequence of random numbers stays its own.
        const float spread =
            spray.narrowest == spray.widest ? spray.narrowest : kb::random(spray.narrowest, spray.widest);
        bits->setParticleVelocity(speed, spray.direction, spread);
        bits->emitOnce();
    }
}
} // namespace bullets
