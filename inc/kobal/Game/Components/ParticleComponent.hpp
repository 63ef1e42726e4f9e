#pragma once

#include <kobal/Game/Component.hpp>
#include <kobal/Particles/ParticleSystem.hpp>
#include <kobal/System/PausableClock.hpp>

#include <SFML/Graphics/BlendMode.hpp>
#include <SFML/Graphics/Color.hpp>

#include <cstddef>
#include <memory>
#include <string>

namespace sf
{
class RenderTarget;
}

namespace kb
{
class ShaderAsset;

/// One particle system with one emitter that follows the entity, drawn at the entity's depth. Without a
/// usable texture (reported) it has no system: it draws nothing and every operation does nothing.
class ParticleComponent : public Component
{
public:
    /// Most particles a prewarm may emit (emission rate x warmed seconds), so that loading an effect never
    /// stalls.
    static constexpr std::size_t MaxPrewarmParticles = 10000;

    /// `textureId` names the texture asset all particles show.
    explicit ParticleComponent(const std::string& textureId);
    ~ParticleComponent() override;

    void attach() override;
    void update() override;
    void parsePrefab(const PrefabBlock& block) override;

    /// Puts the emitter on the entity's world position, y negated for an entity without parent.
    void placeEmitter();
    void setEmissionRate(float particlesPerSecond);
    void setParticleLifetime(float seconds);
    void setParticleLifetime(float minSeconds, float maxSeconds);
    /// A constant velocity (x, -y).
    void setParticleVelocity(float x, float y);
    /// `speed` along `angle` (radians), deflected by up to `spreadDegrees` either way.
    void setParticleVelocity(float speed, float angle, float spreadDegrees);
    void setParticleRotation(float degrees);
    void setParticleRotation(float minDegrees, float maxDegrees);
    void setParticleRotationSpeed(float degreesPerSecond);
    void setParticleRotationSpeed(float min, float max);
    void setParticleScale(float scale);
    void setParticleScale(float min, float max);
    void setParticleColor(const sf::Color& color);
    /// Ratios in [0, 1] that sum to at most 1; others are reported and ignored.
    void addFadeAffector(float in, float out);
    void addScaleAffector(float x, float y);
    void addForceAffector(float x, float y);
    /// Runs the system for one particle lifetime (60 s at most) in 16 ms steps, so that it starts full.
    /// Stops early, returning false, once the steps would emit more than MaxPrewarmParticles.
    bool prewarm();

    /// Null when the texture was missing.
    ParticleSystem* getSystem() const { return m_system.get(); }
    const sf::Color& getColor() const { return m_color; }
    const sf::BlendMode& getBlendMode() const { return m_blendMode; }
    const ShaderAsset* getShader() const { return m_shader; }
    sf::Time getParticleLifetime() const { return m_particleLifetime; }

    /// The draw callback: queues the whole system as one drawable.
    void draw(sf::RenderTarget& target);

private:
    /// A new system with `texture` and the default emitter: 10 per second, 3 s lives, random rotation,
    /// velocities up to 350 pixels per second in any direction.
    void rebuild(const sf::Texture& texture);
    /// Reports and refuses min > max.
    bool isRange(float min, float max, const char* what) const;
    /// Of `wanted` prewarm steps, as many as the emitters' rates allow within MaxPrewarmParticles.
    int affordableSteps(int wanted) const;
    void readValue(const PrefabBlock& block, const char* key, const char* message,
                   void (ParticleComponent::*single)(float), void (ParticleComponent::*range)(float, float));
    void readAffectors(const PrefabBlock& block);
    void readVelocity(const PrefabBlock& block);

    sf::Color m_color = sf::Color::Black;
    /// Not owned.
    ShaderAsset* m_shader = nullptr;
    sf::Time m_particleLifetime;
    sf::BlendMode m_blendMode = sf::BlendAlpha;
    std::unique_ptr<ParticleSystem> m_system;
    /// Owned by m_system.
    UniversalEmitter* m_emitter = nullptr;
    PausableClock m_clock;
    std::string m_textureId;
};
} // namespace kb
