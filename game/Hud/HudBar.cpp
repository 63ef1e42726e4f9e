/*
 * Eases a bar's fill toward its source's ratio once per update and passes the lit share to the
 * shader. The energy and flux bars differ only in the style they hand to the shared constructor.
 */
#include "Hud/HudBar.hpp"

#include "Hud/BarFill.hpp"

#include <kobal/Game/Components/Renderer.hpp>
#include <kobal/Game/PrefabLoader.hpp>
#include <kobal/Game/RequiredComponents.hpp>

#include <utility>

namespace
{
const BarStyle EnergyStyle = []
{
    BarStyle style;
    style.prefab = "data/energy_bar.kbl";
    style.direction = -100.f;
    style.fullShare = 0.45f;
    style.startShown = 1.f;
    return style;
}();

// Starts empty, where the energy bar starts full.
const BarStyle FluxStyle = []
{
    BarStyle style;
    style.prefab = "data/flux_bar.kbl";
    style.direction = 100.f;
    style.fullShare = 0.475f;
    style.startShown = 0.f;
    return style;
}();
} // namespace

HudBar::HudBar(const BarStyle& style, BarSource source)
    : m_shown(style.startShown), m_source(std::move(source)), m_direction(style.direction),
      m_fullShare(style.fullShare)
{
    kb::PrefabLoader::load(style.prefab, this);
    m_renderer = kb::requireComponent<kb::Renderer>(*this, style.prefab, "renderer");
}

void HudBar::update()
{
    refill();
}

bool HudBar::refill()
{
    // The owner is checked first, so `ratio` is not called once the owner is gone.
    if (!m_source.owner.get() || !m_source.ratio)
        return false;
    m_shown = hud::easeFill(m_shown, m_source.ratio());
    // Scales the fill to the picture: an energy fill of 0.9 lights 0.9 * 0.45 = 0.405 of it.
    hud::feedShader(m_renderer, m_direction, m_shown * m_fullShare);
    return true;
}

EnergyBar::EnergyBar(BarSource source) : HudBar(EnergyStyle, std::move(source)) {}

FluxBar::FluxBar(BarSource source) : HudBar(FluxStyle, std::move(source)) {}
