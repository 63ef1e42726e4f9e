/*
 * Shows a glow whose opacity is a pure function of its age: the constructor places it invisible,
 * and update() sets the opacity until both phases are over, then destroys it.
 */
#include "Effects/SoftFlash.hpp"

#include <kobal/Game/Components/Renderer.hpp>
#include <kobal/Game/Components/Transform.hpp>
#include <kobal/Game/PrefabLoader.hpp>

#include <algorithm>

namespace
{
const char* const Prefab = "data/effects/soft_flash.kbl";

float smoothstep(float x)
{
    // Unclamped, the curve would turn back past 1: x = 2 would give -4.
    x = std::clamp(x, 0.f, 1.f);
    return x * x * (3.f - 2.f * x);
}
} // namespace

SoftFlash::SoftFlash(sf::Vector2f position, sf::Color color, float scale)
{
    kb::PrefabLoader::load(Prefab, this);
    m_parts = kb::findComponents(*this, Prefab, kb::NeedsTransform | kb::NeedsRenderer);
    if (!m_parts.complete)
        return;
    m_parts.transform->m_position = position;
    m_parts.transform->m_scale = {scale, scale};
    m_parts.renderer->m_color = color;
    m_parts.renderer->setOpacity(0.f);
}

float SoftFlash::riseAt(float seconds)
{
    return Peak * smoothstep(seconds / RiseSeconds);
}

float SoftFlash::opacityAt(float seconds)
{
    if (seconds < RiseSeconds)
        return riseAt(seconds);
    // At 1 second the fall is (1 - 0.4) / 1.2 = 0.5 through, so the opacity is 0.55 * 0.5 = 0.275.
    return Peak * (1.f - smoothstep((seconds - RiseSeconds) / FallSeconds));
}

void SoftFlash::update()
{
    // Parts found incomplete at construction end it on its first update, before the renderer is
    // touched.
    if (!m_parts.complete || m_lifeSeconds >= RiseSeconds + FallSeconds)
    {
        destroy();
        return;
    }
    m_parts.renderer->setOpacity(opacityAt(m_lifeSeconds));
}
