#pragma once

#include "Hud/BarSource.hpp"

#include <kobal/Game/EntityRef.hpp>

namespace kb
{
class Renderer;
}

/// How one bar of the HUD looks and fills.
struct BarStyle
{
    /// The prefab of the bar's picture: its texture, its bar shader and its place on the screen.
    const char* prefab = "";
    /// The shader's direction: -100 for a bar filling leftward (toward the emblem, or draining from the
    /// right), 100 rightward.
    float direction = -100.f;
    /// The share of the picture lit when the bar is full.
    float fullShare = 0.f;
    /// The fill shown before the first update, 0 ... 1.
    float startShown = 0.f;
};

/// A bar of the HUD, easing toward the value its source gives (see BarSource): the player's energy and
/// flux at the bottom of the screen, shown and hidden by the ship, and the boss's health (BossBar).
class HudBar : public kb::Entity
{
public:
    /// The source's owner must be spawned already.
    HudBar(const BarStyle& style, BarSource source);

    void update() override;

    /// The displayed fill, 0 ... 1.
    float m_shown = 0.f;

protected:
    /// Eases the shown fill toward the source's ratio and hands it to the shader; returns false, and does
    /// nothing, once the source's owner is gone.
    bool refill();

private:
    BarSource m_source;
    float m_direction = 0.f;
    float m_fullShare = 0.f;
    /// Owned by this entity; null when the prefab gave none (reported).
    kb::Renderer* m_renderer = nullptr;
};

// The ship's two bars add nothing to HudBar but their style. They stay classes of their own only because
// the state digest (Scene/StateDigest.cpp) names every entity by its class: the players' replays and the
// tests' record of a scripted game hold these names, and a renamed class would make every one of them
// fail to verify.

/// The ship's energy, left of the emblem.
class EnergyBar final : public HudBar
{
public:
    explicit EnergyBar(BarSource source);
};

/// The ship's flux, right of the emblem.
class FluxBar final : public HudBar
{
public:
    explicit FluxBar(BarSource source);
};
