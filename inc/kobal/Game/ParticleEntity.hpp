#pragma once

#include <kobal/Game/Entity.hpp>

#include <SFML/Graphics/Color.hpp>

namespace kb
{
class ParticleComponent;

/// An entity that only carries a particle effect, moved around and fired in bursts by game code (the
/// shared impact effects). Its prefab must have a "particle" block.
class ParticleEntity : public Entity
{
public:
    void update() override;

    /// Every emitter of the system emits one particle now.
    void emitOnce();
    /// Takes every live particle away at once.
    void clear();
    /// Play-field coordinates; the Transform keeps y negated so that the emitter lands on (x, y).
    void setPosition(float x, float y);
    void setParticleVelocity(float speed, float angle, float spreadDegrees);
    void setParticleScale(float min, float max);
    void setParticleColor(const sf::Color& color);

    /// The particle component, found on first use; null (reported once) when the prefab had none.
    ParticleComponent* component();

private:
    ParticleComponent* m_component = nullptr;
    bool m_reported = false;
};
} // namespace kb
