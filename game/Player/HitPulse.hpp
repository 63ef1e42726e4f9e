#pragma once

#include <SFML/Graphics/Color.hpp>

namespace kb
{
class Entity;
class Renderer;
} // namespace kb
struct PlayerHits;

/// What the pilot sees of a hit that took energy: the ship flushes red and its glow flares hot for a
/// moment, the more the more energy the hit took. A hit after a quiet spell also blinks once, so that it
/// catches the eye in a busy fight; with reduced flashes the pulse is softer, capped, slower and steady.
/// It reads the ship's hit record and writes only colours, which no rule of the game reads; it moves only
/// when the ship updates, so it holds still while the game is paused.
class HitPulse
{
public:
    /// Energy lost in one hit at which the pulse is at its strongest, in hit points (a boss's shot with
    /// the flux high); the smallest hit still shows at MinimumStrength.
    static constexpr float FullDamage = 1500.f;
    static constexpr float MinimumStrength = 0.3f;
    /// How long a pulse lasts, in seconds: as the game has it, and with reduced flashes.
    static constexpr float Seconds = 0.3f;
    static constexpr float ReducedSeconds = 0.75f;
    /// The strongest a pulse gets with reduced flashes (1 is the biggest hit without them).
    static constexpr float ReducedCap = 0.35f;

    /// Moves the pulse on by `seconds`, then starts one for a hit that `hits` counts since the last look.
    /// A count below the last one is a new life: nothing shows for it.
    void update(const PlayerHits& hits, float seconds, bool reduceFlashes);
    /// 0 (nothing shows) ... 1 (the biggest hit at its brightest).
    float amount() const;
    /// Shows the pulse on the ship's sprite and on its glow, whose colour at rest is `glowColor`; each keeps
    /// its opacity, but the glow shows at least as much as the pulse.
    void paint(kb::Renderer& ship, kb::Entity* glow, const sf::Color& glowColor) const;

private:
    /// The shape of the pulse over time, from 1 at the hit to 0 at its end, without the blink.
    float envelope() const;

    int m_seenHits = 0;
    /// The strength of the pulse running (0 ... 1), without the cap of reduced flashes.
    float m_strength = 0.f;
    /// Seconds since the last hit; long ago at first.
    float m_age = 1000.f;
    bool m_blinks = false;
    bool m_reduced = false;
};
