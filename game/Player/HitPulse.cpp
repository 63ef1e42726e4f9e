#include "Player/HitPulse.hpp"

#include "Player/PlayerEntity.hpp"

#include <kobal/Game/Components/Renderer.hpp>
#include <kobal/Game/Components/Transform.hpp>

#include <algorithm>
#include <cmath>

namespace
{
/// A hit blinks only after this many seconds without one, so that a stream of hits (a leech's bites)
/// never flickers faster than about three times a second.
constexpr float QuietSeconds = 0.35f;
/// The blink: dimmed for the second half of each twentieth of a second, twice (the frames 1/30 s and
/// 1/12 s after the hit), and never again.
constexpr float BlinkSeconds = 0.09f;
constexpr float BlinkPeriod = 1.f / 20.f;
constexpr float BlinkDepth = 0.35f;
/// With reduced flashes the pulse rises over this long rather than at once.
constexpr float ReducedRise = 0.12f;

/// The ship's tint at full strength (it multiplies the picture: the grey hull turns red) and the glow's.
const sf::Color ShipTint(255, 80, 64);
const sf::Color GlowFlare(255, 150, 120);
constexpr float GlowFlareOpacity = 0.9f;
/// The glow grows and shrinks with the ship's breathing; past this scale its flare dims in proportion, so
/// the flare never floods the screen.
constexpr float GlowFlareScale = 2.f;

sf::Uint8 mixChannel(sf::Uint8 from, sf::Uint8 to, float t)
{
    return static_cast<sf::Uint8>(std::lround(from + (to - from) * t));
}

sf::Color mixColor(const sf::Color& from, const sf::Color& to, float t, sf::Uint8 alpha)
{
    return {mixChannel(from.r, to.r, t), mixChannel(from.g, to.g, t), mixChannel(from.b, to.b, t), alpha};
}
} // namespace

void HitPulse::update(const PlayerHits& hits, float seconds, bool reduceFlashes)
{
    m_reduced = reduceFlashes;
    m_age += seconds;
    if (hits.count < m_seenHits)
    {
        m_seenHits = hits.count;
        m_strength = 0.f;
        return;
    }
    if (hits.count == m_seenHits)
        return;
    m_seenHits = hits.count;
    const float lost = std::max(hits.lastEnergyLost, 0.f);
    const float strength =
        MinimumStrength + (1.f - MinimumStrength) * std::min(std::sqrt(lost / FullDamage), 1.f);
    // A hit on a pulse still running never makes it weaker than it is.
    m_strength = std::max(strength, m_strength * envelope());
    m_blinks = m_age >= QuietSeconds;
    m_age = 0.f;
}

float HitPulse::envelope() const
{
    if (m_reduced)
    {
        if (m_age < ReducedRise)
            return m_age / ReducedRise;
        const float left = 1.f - (m_age - ReducedRise) / (ReducedSeconds - ReducedRise);
        return left > 0.f ? left * left : 0.f;
    }
    const float left = 1.f - m_age / Seconds;
    return left > 0.f ? left * left : 0.f;
}

float HitPulse::amount() const
{
    if (m_reduced)
        return ReducedCap * m_strength * envelope();
    const bool dark = m_blinks && m_age < BlinkSeconds && std::fmod(m_age, BlinkPeriod) >= 0.5f * BlinkPeriod;
    return m_strength * envelope() * (dark ? BlinkDepth : 1.f);
}

void HitPulse::paint(kb::Renderer& ship, kb::Entity* glow, const sf::Color& glowColor) const
{
    const float a = amount();
    ship.m_color = mixColor(sf::Color::White, ShipTint, a, ship.m_color.a);
    if (!glow || !glow->hasComponent<kb::Renderer>())
        return;
    kb::Renderer& renderer = *glow->getComponent<kb::Renderer>();
    float flare = a * GlowFlareOpacity;
    if (glow->hasComponent<kb::Transform>())
        flare *=
            std::min(1.f, GlowFlareScale / std::max(glow->getComponent<kb::Transform>()->m_scale.x, 0.01f));
    const float opacity = std::max(renderer.m_color.a / 255.f, flare);
    renderer.m_color =
        mixColor(glowColor, GlowFlare, a, static_cast<sf::Uint8>(std::lround(255.f * opacity)));
}
