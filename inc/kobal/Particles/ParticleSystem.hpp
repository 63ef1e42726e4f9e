#pragma once

#include <kobal/Particles/UniversalEmitter.hpp>

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Drawable.hpp>
#include <SFML/Graphics/Vertex.hpp>
#include <SFML/System/Time.hpp>
#include <SFML/System/Vector2.hpp>

#include <memory>
#include <vector>

namespace sf
{
class Texture;
}

namespace kb
{
/// Particles of one texture, stored field by field in contiguous arrays and drawn as one vertex array in
/// one draw call. Dead particles are removed by swapping in the last one; affectors are plain passes over
/// the arrays. Once warm, neither updating nor drawing allocates.
class ParticleSystem : public sf::Drawable
{
public:
    /// Live particles one system holds at most. Emitters stop at it, so an absurd rate or burst from an
    /// edited data file costs bounded memory and work per frame instead of stalling the game; the game's
    /// own effects stay far below it.
    static constexpr std::size_t MaxParticles = 100000;

    /// `texture` (may be null: untextured quads of 1 x 1 pixel) must outlive the system.
    explicit ParticleSystem(const sf::Texture* texture);
    ~ParticleSystem() override;

    ParticleSystem(const ParticleSystem&) = delete;
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    /// A new emitter owned by the system; the reference stays valid for the system's life.
    UniversalEmitter& addEmitter();
    std::size_t emitterCount() const { return m_emitters.size(); }
    UniversalEmitter& emitter(std::size_t index) { return *m_emitters[index]; }

    /// Sets each particle's alpha from the fraction t of its life that has passed: 256 t / in over the
    /// first `in` of it, 256 (1 - t) / out over the last `out`, clamped to 255; in between the alpha stays
    /// as it was. Ratios must lie in [0, 1] and sum to at most 1 (checked by the caller).
    void addFadeAffector(float in, float out);
    /// Adds acceleration x dt to every velocity.
    void addForceAffector(sf::Vector2f acceleration);
    /// Adds factor x dt to every scale; no component ever falls below 0.
    void addScaleAffector(sf::Vector2f factor);

    /// Lets every emitter emit, then ages all particles (the new ones too), removes the dead, and moves and
    /// affects the rest.
    void update(sf::Time dt);
    /// Every emitter adds `count` particles at once (as many as there is room for).
    void burst(std::size_t count);
    /// Takes every particle away, and what the emitters owe of the next: the system starts over as new.
    void clearParticles();

    std::size_t particleCount() const { return m_positions.size(); }
    /// Particles that can still be added before the system is full.
    std::size_t room() const { return MaxParticles - m_positions.size(); }
    /// Read access for tests and tools.
    sf::Vector2f particlePosition(std::size_t i) const { return m_positions[i]; }
    sf::Vector2f particleVelocity(std::size_t i) const { return m_velocities[i]; }
    sf::Vector2f particleScale(std::size_t i) const { return m_scales[i]; }
    float particleRotation(std::size_t i) const { return m_rotations[i]; }
    sf::Color particleColor(std::size_t i) const { return m_colors[i]; }
    sf::Time particleTotalLifetime(std::size_t i) const { return sf::seconds(m_totalLifetimes[i]); }

    /// Builds now the vertices that draw sends: four per particle, as sf::Quads, in particle order. Lets
    /// benchmarks and tools measure or examine the drawing work without a render target.
    const std::vector<sf::Vertex>& prepareVertices() const;

protected:
    void draw(sf::RenderTarget& target, sf::RenderStates states) const override;

private:
    friend class UniversalEmitter;

    void add(sf::Vector2f position, sf::Vector2f velocity, float rotation, float rotationSpeed,
             sf::Vector2f scale, sf::Color color, float lifetime);
    void removeAt(std::size_t i);
    /// Grows every particle array at once for `extra` more particles, geometrically, so that a burst
    /// costs one allocation per array instead of many.
    void reserveFor(std::size_t extra);
    void buildVertices() const;

    const sf::Texture* m_texture;
    std::vector<std::unique_ptr<UniversalEmitter>> m_emitters;

    // One entry per live particle in each array (seconds for times).
    std::vector<sf::Vector2f> m_positions;
    std::vector<sf::Vector2f> m_velocities;
    std::vector<float> m_rotations;
    std::vector<float> m_rotationSpeeds;
    std::vector<sf::Vector2f> m_scales;
    std::vector<sf::Color> m_colors;
    std::vector<float> m_ages;
    std::vector<float> m_totalLifetimes;

    struct Fade
    {
        float in, out;
    };
    std::vector<Fade> m_fades;
    std::vector<sf::Vector2f> m_forces;
    std::vector<sf::Vector2f> m_scaleFactors;

    /// Rebuilt when drawn after a change; reused storage.
    mutable std::vector<sf::Vertex> m_vertices;
    mutable bool m_verticesDirty = true;
};
} // namespace kb
