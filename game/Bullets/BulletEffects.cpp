/*
 * Throws a bullet's impact particles through two shared particle entities, in the colour of the
 * bullet's renderer or white without one. impactBurst makes a single burst, while fragmentSpray
 * prepares its entity once and then emits the fragments one by one.
 */
#include "Bullets/BulletEffects.hpp"

#include "Bullets/BulletEntityBase.hpp"
#include "Effects/ParticleBurst.hpp"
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
    // With low 2, high 4 and extra 3, a draw of 8 gives sizes up to 4 and a draw of 9 up to 7.
    const bool big = kb::random(0, 10) >= 9;
    effects::burst(GameGlobals::get()->m_impactParticles.get(), at, colorOf(bullet), low,
                   big ? high + extra : high);
}

void fragmentSpray(const BulletEntityBase& bullet, sf::Vector2f at, const Spray& spray)
{
    kb::ParticleEntity* bits = effects::prepare(GameGlobals::get()->m_impactBitsParticles.get(), at,
                                                colorOf(bullet), spray.low, spray.high);
    if (!bits)
        return;
    for (int i = 0; i < spray.count; ++i)
    {
        const float speed = kb::random(spray.slowest, spray.fastest);
        // A fixed spread draws nothing, so that the game's sequence of random numbers stays its own.
        const float spread =
            spray.narrowest == spray.widest ? spray.narrowest : kb::random(spray.narrowest, spray.widest);
        // Set before each emitOnce so that the fragment leaves with the speed just drawn for it.
        bits->setParticleVelocity(speed, spray.direction, spread);
        bits->emitOnce();
    }
}
} // namespace bullets
