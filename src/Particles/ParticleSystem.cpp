#include <kobal/Particles/ParticleSystem.hpp>

#include <kobal/System/Math.hpp>

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <algorithm>
#include <cmath>

namespace kb
{
namespace
{
/// Fades count in 256 steps so that every alpha from 0 to 255 lasts equally long; the clamp keeps a value
/// rounded up to 256 fully opaque instead of wrapping round to transparent.
sf::Uint8 toAlpha(float value)
{
    return static_cast<sf::Uint8>(std::clamp(value, 0.f, 255.f));
}

/// Sets the alpha of the particles in the first `in` or the last `out` fraction of their lives and
/// leaves the others' alone: a particle keeps the alpha its fade in ended on until its fade out starts,
/// which is what the game's effects are tuned for.
void fade(std::vector<sf::Color>& colors, const std::vector<float>& ages, const std::vector<float>& lifetimes,
          float in, float out)
{
    // Live particles have a ratio in [0, 1): an `in` or `out` of 0 never matches, so neither divides.
    for (std::size_t i = 0; i < colors.size(); ++i)
    {
        const float ratio = ages[i] / lifetimes[i];
        if (ratio < in)
            colors[i].a = toAlpha(256.f * ratio / in);
        else if (ratio > 1.f - out)
            colors[i].a = toAlpha(256.f * (1.f - ratio) / out);
    }
}

void integrate(std::vector<sf::Vector2f>& positions, std::vector<sf::Vector2f>& velocities,
               sf::Vector2f acceleration, float dt)
{
    // Forces only add up, so all of them together cost one pass; positions move with the velocities of
    // the step's start.
    const sf::Vector2f change = acceleration * dt;
    for (std::size_t i = 0; i < positions.size(); ++i)
    {
        positions[i] += velocities[i] * dt;
        velocities[i] += change;
    }
}

void turn(std::vector<float>& rotations, const std::vector<float>& rotationSpeeds, float dt)
{
    for (std::size_t i = 0; i < rotations.size(); ++i)
        rotations[i] += rotationSpeeds[i] * dt;
}

void grow(std::vector<sf::Vector2f>& scales, sf::Vector2f factor, float dt)
{
    const sf::Vector2f change = factor * dt;
    for (sf::Vector2f& scale : scales)
    {
        scale.x = std::max(0.f, scale.x + change.x);
        scale.y = std::max(0.f, scale.y + change.y);
    }
}

/// Corners in the order of the texture's corners: the centre minus or plus each turned half side.
void setQuad(sf::Vertex* quad, sf::Vector2f centre, sf::Vector2f across, sf::Vector2f down, sf::Color color,
             const sf::Vector2f (&texCoords)[4])
{
    const sf::Vector2f corners[4] = {centre - across - down, centre + across - down, centre + across + down,
                                     centre - across + down};
    // Fields set one by one: sf::Vertex's constructors live in the SFML library, out of reach of
    // inlining, and four calls per particle would cost more than the rest of the build.
    for (int i = 0; i < 4; ++i)
    {
        quad[i].position = corners[i];
        quad[i].color = color;
        quad[i].texCoords = texCoords[i];
    }
}

template <typename T>
void moveLastTo(std::vector<T>& values, std::size_t i)
{
    values[i] = values.back();
    values.pop_back();
}
} // namespace

ParticleSystem::ParticleSystem(const sf::Texture* texture) : m_texture(texture) {}

ParticleSystem::~ParticleSystem() = default;

UniversalEmitter& ParticleSystem::addEmitter()
{
    m_emitters.push_back(std::make_unique<UniversalEmitter>());
    return *m_emitters.back();
}

void ParticleSystem::addFadeAffector(float in, float out)
{
    m_fades.push_back({in, out});
}

void ParticleSystem::addForceAffector(sf::Vector2f acceleration)
{
    m_forces.push_back(acceleration);
}

void ParticleSystem::addScaleAffector(sf::Vector2f factor)
{
    m_scaleFactors.push_back(factor);
}

void ParticleSystem::update(sf::Time dt)
{
    // Emitting first means that a particle has already lived, moved and faded for one step when it is
    // first drawn, as the game's trails and bursts expect.
    for (const auto& emitter : m_emitters)
        emitter->emit(*this, dt);

    const float seconds = dt.asSeconds();
    for (std::size_t i = 0; i < m_ages.size();)
    {
        m_ages[i] += seconds;
        // The particle swapped in from the end has not aged yet, so the same index goes round again.
        if (m_ages[i] >= m_totalLifetimes[i])
            removeAt(i);
        else
            ++i;
    }

    sf::Vector2f acceleration;
    for (sf::Vector2f force : m_forces)
        acceleration += force;
    integrate(m_positions, m_velocities, acceleration, seconds);
    turn(m_rotations, m_rotationSpeeds, seconds);
    // One pass per scale affector: each one's floor at zero holds before the next one adds.
    for (sf::Vector2f factor : m_scaleFactors)
        grow(m_scales, factor, seconds);
    for (const Fade& f : m_fades)
        fade(m_colors, m_ages, m_totalLifetimes, f.in, f.out);
    m_verticesDirty = true;
}

void ParticleSystem::burst(std::size_t count)
{
    for (const auto& emitter : m_emitters)
        emitter->burst(*this, count);
}

void ParticleSystem::clearParticles()
{
    m_positions.clear();
    m_velocities.clear();
    m_rotations.clear();
    m_rotationSpeeds.clear();
    m_scales.clear();
    m_colors.clear();
    m_ages.clear();
    m_totalLifetimes.clear();
    m_verticesDirty = true;
    // The fractions the emitters still owe belong to the particles that were: the system starts over.
    for (auto& emitter : m_emitters)
        emitter->m_emissionDifference = 0.f;
}

const std::vector<sf::Vertex>& ParticleSystem::prepareVertices() const
{
    if (m_verticesDirty)
        buildVertices();
    m_verticesDirty = false;
    return m_vertices;
}

void ParticleSystem::draw(sf::RenderTarget& target, sf::RenderStates states) const
{
    if (m_positions.empty())
        return;
    prepareVertices();
    states.texture = m_texture;
    target.draw(m_vertices.data(), m_vertices.size(), sf::Quads, states);
}

void ParticleSystem::add(sf::Vector2f position, sf::Vector2f velocity, float rotation, float rotationSpeed,
                         sf::Vector2f scale, sf::Color color, float lifetime)
{
    m_positions.push_back(position);
    m_velocities.push_back(velocity);
    m_rotations.push_back(rotation);
    m_rotationSpeeds.push_back(rotationSpeed);
    m_scales.push_back(scale);
    m_colors.push_back(color);
    m_ages.push_back(0.f);
    m_totalLifetimes.push_back(lifetime);
    m_verticesDirty = true;
}

void ParticleSystem::removeAt(std::size_t i)
{
    moveLastTo(m_positions, i);
    moveLastTo(m_velocities, i);
    moveLastTo(m_rotations, i);
    moveLastTo(m_rotationSpeeds, i);
    moveLastTo(m_scales, i);
    moveLastTo(m_colors, i);
    moveLastTo(m_ages, i);
    moveLastTo(m_totalLifetimes, i);
    m_verticesDirty = true;
}

void ParticleSystem::reserveFor(std::size_t extra)
{
    const std::size_t needed = m_positions.size() + extra;
    if (needed <= m_positions.capacity())
        return;
    // Doubling keeps many small bursts from reallocating each time.
    const std::size_t capacity = std::max(needed, 2 * m_positions.capacity());
    m_positions.reserve(capacity);
    m_velocities.reserve(capacity);
    m_rotations.reserve(capacity);
    m_rotationSpeeds.reserve(capacity);
    m_scales.reserve(capacity);
    m_colors.reserve(capacity);
    m_ages.reserve(capacity);
    m_totalLifetimes.reserve(capacity);
}

void ParticleSystem::buildVertices() const
{
    // resize never gives memory back, so a steady particle count builds into the same storage.
    m_vertices.resize(4 * m_positions.size());
    const sf::Vector2f size = m_texture ? sf::Vector2f(m_texture->getSize()) : sf::Vector2f(1.f, 1.f);
    const sf::Vector2f half = size / 2.f;
    const sf::Vector2f texCoords[4] = {{0.f, 0.f}, {size.x, 0.f}, size, {0.f, size.y}};

    for (std::size_t i = 0; i < m_positions.size(); ++i)
    {
        const float radians = math::toRadians(m_rotations[i]);
        const float sin = std::sin(radians);
        const float cos = std::cos(radians);
        const float halfWidth = half.x * m_scales[i].x;
        const float halfHeight = half.y * m_scales[i].y;
        setQuad(&m_vertices[4 * i], m_positions[i], {halfWidth * cos, halfWidth * sin},
                {-halfHeight * sin, halfHeight * cos}, m_colors[i], texCoords);
    }
}
} // namespace kb
