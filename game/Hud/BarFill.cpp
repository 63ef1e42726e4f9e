/*
 * Holds the easing step and the shader hand-over that the bars call once per update.
 */
#include "Hud/BarFill.hpp"

#include <kobal/Game/Components/Renderer.hpp>

#include <SFML/Graphics/Shader.hpp>

namespace hud
{
float easeFill(float shown, float ratio)
{
    // From 1 toward 0.5 the fill goes 0.9, then 0.82.
    shown += (ratio - shown) / 5.f;
    return shown > 0.f ? shown : 0.f;
}

void feedShader(kb::Renderer* renderer, float direction, float progress)
{
    if (!renderer || !renderer->m_shader)
        return;
    renderer->m_shader->setUniform("u_fluxbar", direction);
    renderer->m_shader->setUniform("u_progress", progress);
}
} // namespace hud
