/*
 * Forwards effect commands to the entity's particle component. Each command fetches the component
 * through component(), which looks it up until found and then keeps the pointer. If there is none,
 * the commands do nothing and a single error is logged for the entity.
 */
#include <kobal/Game/ParticleEntity.hpp>

#include <kobal/Game/Components/ParticleComponent.hpp>
#include <kobal/Game/Components/Transform.hpp>
#include <kobal/System/Log.hpp>

namespace kb
{
// Looks the component up each frame so that a missing one is reported even if no command is ever
// given.
void ParticleEntity::update()
{
    component();
}

ParticleComponent* ParticleEntity::component()
{
    if (m_component)
        return m_component;
    // A failed lookup is not remembered, so a component attached later is still found.
    if (hasComponent<ParticleComponent>())
        m_component = getComponent<ParticleComponent>();
    else if (!m_reported)
    {
        m_reported = true;
        Log::stream << "A particle effect entity has no particle component; its effects will not show.";
        Log::flush(Log::Error);
    }
    return m_component;
}

void ParticleEntity::emitOnce()
{
    ParticleComponent* particles = component();
    // The component can exist without a system, so both are checked.
    if (particles && particles->getSystem())
        particles->getSystem()->burst(1);
}

void ParticleEntity::clear()
{
    ParticleComponent* particles = component();
    if (particles && particles->getSystem())
        particles->getSystem()->clearParticles();
}

void ParticleEntity::setPosition(float x, float y)
{
    ParticleComponent* particles = component();
    if (!particles)
        return;
    // The vertical axis is flipped: a y of 5 is stored as -5. The emitter is placed after this so
    // that it can pick up the new position.
    getComponent<Transform>()->m_position = {x, -y};
    particles->placeEmitter();
}

void ParticleEntity::setParticleVelocity(float speed, float angle, float spreadDegrees)
{
    if (ParticleComponent* particles = component())
        particles->setParticleVelocity(speed, angle, spreadDegrees);
}

void ParticleEntity::setParticleScale(float min, float max)
{
    if (ParticleComponent* particles = component())
        particles->setParticleScale(min, max);
}

void ParticleEntity::setParticleColor(const sf::Color& color)
{
    if (ParticleComponent* particles = component())
        particles->setParticleColor(color);
}
} // namespace kb
