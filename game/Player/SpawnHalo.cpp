/*
 * Swaps the look of the glow sprite for a dark disc whose opacity follows the time, then puts it
 * back. The first show() saves the renderer's look and sets the disc's picture; later calls only
 * refresh blending, colour and opacity, until hide() writes the saved look back and lets the next
 * show() save afresh.
 */
#include "Player/SpawnHalo.hpp"

#include <kobal/Game/Components/Renderer.hpp>
#include <kobal/Game/Entity.hpp>

#include <algorithm>

namespace
{
constexpr float Deepest = 0.85f;

float smoothstep(float from, float to, float x)
{
    const float t = std::clamp((x - from) / (to - from), 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}

kb::Renderer* rendererOf(kb::Entity* entity)
{
    return entity && entity->hasComponent<kb::Renderer>() ? entity->getComponent<kb::Renderer>() : nullptr;
}
} // namespace

float SpawnHalo::darkness(float seconds)
{
    // At 0.3 s the rise is halfway and the fall has not begun: 0.85 * 0.5 * 1 = 0.425.
    return Deepest * smoothstep(0.1f, 0.5f, seconds) * (1.f - smoothstep(1.2f, 1.5f, seconds));
}

void SpawnHalo::show(kb::Entity* glow, float seconds)
{
    kb::Renderer* renderer = rendererOf(glow);
    if (!renderer)
        return;
    // Saving again on a later call would take the disc for the glow's own look.
    if (!m_shown)
    {
        m_shown = true;
        m_asset = renderer->m_textureAsset;
        m_texture = renderer->m_texture;
        m_textureSize = renderer->m_textureSize;
        m_textureRect = renderer->m_textureRect;
        m_color = renderer->m_color;
        m_blendMode = renderer->m_blendMode;
        renderer->setTexture(Texture); // a missing picture is reported; the glow's own then shows dark
    }
    // A shade, laid over what lies below: added light could only brighten the glare.
    renderer->m_blendMode = sf::BlendAlpha;
    renderer->m_color = sf::Color::White;
    renderer->setOpacity(darkness(seconds));
}

void SpawnHalo::hide(kb::Entity* glow)
{
    kb::Renderer* renderer = rendererOf(glow);
    // Without a renderer m_shown stays set, so a later call can still restore the look.
    if (!m_shown || !renderer)
        return;
    m_shown = false;
    renderer->m_textureAsset = m_asset;
    renderer->m_texture = m_texture;
    renderer->m_textureSize = m_textureSize;
    renderer->m_textureRect = m_textureRect;
    renderer->m_color = m_color;
    renderer->m_blendMode = m_blendMode;
}
