/*
 * Draws an entity's texture as one quad, or first passes it through a shader into a private render
 * texture and draws that. Settings come from a prefab block or the setters. Each update caches the
 * entity's transform, and draw() later builds the four corners from that cached copy, so a move
 * made after the update shows only once the next one has run. Nothing is painted on the target
 * directly: the quads collect in DrawBatch until World flushes it at the end of the pass.
 */
#include <kobal/Game/Components/Renderer.hpp>

#include <kobal/Game/Components/Transform.hpp>
#include <kobal/Game/DrawBatch.hpp>
#include <kobal/Game/Entity.hpp>
#include <kobal/Game/PrefabBlock.hpp>
#include <kobal/Game/ShaderBlock.hpp>
#include <kobal/Game/World.hpp>
#include <kobal/System/Assert.hpp>
#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/Camera.hpp>
#include <kobal/System/Log.hpp>
#include <kobal/System/QuietSfmlErrors.hpp>

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kb
{
namespace
{
// Gives the axis-aligned box around the corners in whatever order they come, so it also holds for
// turned or mirrored quads. A square of side 2 turned by 45 degrees gets a box about 2.83 wide.
sf::FloatRect boundsOf(const sf::Vertex (&corners)[4])
{
    float left = corners[0].position.x, right = left, top = corners[0].position.y, bottom = top;
    for (const sf::Vertex& corner : corners)
    {
        left = std::min(left, corner.position.x);
        right = std::max(right, corner.position.x);
        top = std::min(top, corner.position.y);
        bottom = std::max(bottom, corner.position.y);
    }
    return {left, top, right - left, bottom - top};
}

} // namespace

Renderer::Renderer()
{
    m_updateOrder = 40;
}

void Renderer::attach()
{
    // The callback captures this, so the renderer must stay at its address for as long as the
    // entity may call it.
    getEntity()->m_drawCallbacks.push_back([this](sf::RenderTarget& target) { draw(target); });
}

void Renderer::update()
{
    if (m_shader && m_shaderReadsTime)
    {
        const QuietSfmlErrors quiet; // a declared time the shader never reads is compiled away
        m_shader->setUniform("u_time", m_clock.getElapsedTime().asSeconds());
    }
    // The entity must have a Transform, as the result is used without a check.
    m_renderTransform = getEntity()->getComponent<Transform>()->getRenderTransform();
}

void Renderer::parsePrefab(const PrefabBlock& block)
{
    std::string texture;
    if (block.readString("texture", texture))
        setTexture(texture);
    block.readColor("color", m_color);
    float opacity = 0.f;
    // Read after the colour because opacity replaces the alpha that the colour brought along.
    if (block.readNumber("opacity", opacity))
        setOpacity(opacity);
    // Without a shader key the current shader stays; with one that can't be read, the shader is
    // cleared.
    if (block.has("shader"))
    {
        m_shaderAsset = readShaderBlock(block);
        m_shader = m_shaderAsset ? m_shaderAsset->get() : nullptr;
        m_shaderReadsTime = m_shaderAsset && m_shaderAsset->names("u_time");
    }
    block.readBlendMode("blendmode", m_blendMode);
    // Has to follow setTexture(), which resets the texture rectangle to the full texture and
    // supplies the texture to repeat.
    parseRepeat(block);
}

void Renderer::parseRepeat(const PrefabBlock& block)
{
    bool repeat = false;
    if (!block.readBool("repeat", repeat) || !repeat)
        return;
    std::vector<float> area;
    const bool read = block.readNumbers("area", 2, 2, area); // reports a wrong type itself
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
    if (!read || !(area[0] > 0.f && area[1] > 0.f))
    {
        // Reports a missing area or one with bad values, such as 0 and 64; a present area that
        // could not be read has already been reported.
        if (read || !block.has("area"))
            block.report("area", "two positive numbers, the texture pixels the repeated texture covers");
        return;
    }
    if (!m_texture)
    {
        block.report("repeat", "a texture to repeat");
        return;
    }
    repeatOver({area[0], area[1]});
}

// An unknown ID is logged and leaves the previous texture in place. Success also undoes an earlier
// repeatOver(), since the rectangle again spans the texture once.
void Renderer::setTexture(const std::string& id)
{
    TextureAsset* asset = AssetManager::getTexture(id);
    if (!asset)
    {
        Log::stream << "Unable to set renderer texture! Asset ID: " << id;
        Log::flush(Log::Error);
        return;
    }
    m_textureAsset = asset;
    m_texture = asset->get();
    m_textureSize = m_texture->getSize();
    m_textureRect = {0.f, 0.f, static_cast<float>(m_textureSize.x), static_cast<float>(m_textureSize.y)};
}

// The rectangle sets both the quad's size and the texture coordinates: a 64x64 texture over an
// area of 256x64 gives a quad of that size with four copies side by side. The repeat flag sits on
// the texture object itself, so it affects whatever else draws with that object.
void Renderer::repeatOver(sf::Vector2f area)
{
    KB_ASSERT(m_texture && area.x > 0.f && area.y > 0.f, "Repeat needs a texture and a positive area");
    if (!m_texture || !(area.x > 0.f && area.y > 0.f))
        return;
    // Texture coordinates past the texture's size wrap only on a repeated texture; on others they clamp
    // to the edge and smear its last pixels over the rest of the quad.
    m_texture->setRepeated(true);
    m_textureRect = {0.f, 0.f, area.x, area.y};
}

void Renderer::setOpacity(float value)
{
    // Clamped before the cast, as a float outside the byte's range has no defined conversion: 1.2
    // becomes 306, then 255, while 0.5 ends as 127.
    m_color.a = static_cast<sf::Uint8>(std::clamp(value * 255.f, 0.f, 255.f));
}

// The size sets the resolution of the baked image, not the size on screen, which still follows the
// texture rectangle.
void Renderer::useRenderTexture(unsigned width, unsigned height)
{
    m_useRenderTexture = true;
    m_renderTextureSize = {width, height};
    m_renderTexture = std::make_unique<sf::RenderTexture>();
    m_renderTexture->create(width, height);
    m_renderTexture->clear(sf::Color::Transparent);
    m_renderTexture->setSmooth(true);
}

void Renderer::draw(sf::RenderTarget&)
{
    const float l = m_textureRect.left, t = m_textureRect.top, w = m_textureRect.width,
                h = m_textureRect.height;
    const sf::Transform& M = m_renderTransform;
    // Corners run around the quad with the local origin at its centre, so the entity turns and
    // scales about its middle. A 64x32 rectangle spans -32 to 32 and -16 to 16 before the
    // transform.
    sf::Vertex corners[4] = {
        {M.transformPoint(-w / 2, -h / 2), m_color, {l, t}},
        {M.transformPoint(w / 2, -h / 2), m_color, {l + w, t}},
        {M.transformPoint(w / 2, h / 2), m_color, {l + w, t + h}},
        {M.transformPoint(-w / 2, h / 2), m_color, {l, t + h}},
    };
    const int depth = getEntity()->m_depth;
    // Interface depths skip the test because it compares with the world camera. Returning here
    // also saves the bake for quads out of view.
    if (depth < World::InterfaceDepth && isOutsideCamera(corners))
        return;

    const sf::Shader* shader = m_shaderAsset ? m_shaderAsset->get() : nullptr;
    if (!m_useRenderTexture)
    {
        DrawBatch::addQuad(depth, corners, m_texture, shader, m_blendMode);
        return;
    }
    bake();
    // Texture coordinates are in pixels, so they are rescaled to the baked image: with a 64 pixel
    // wide texture baked at 128, coordinate 64 becomes 128. A zero-sized texture gives factor 0
    // instead of a division by zero.
    const float sx = m_textureSize.x ? static_cast<float>(m_renderTextureSize.x) / m_textureSize.x : 0.f;
    const float sy = m_textureSize.y ? static_cast<float>(m_renderTextureSize.y) / m_textureSize.y : 0.f;
    for (sf::Vertex& corner : corners)
        corner.texCoords = {corner.texCoords.x * sx, corner.texCoords.y * sy};
    // No shader here, since bake() has already applied it. The batch keeps only the texture's
    // address, so the render texture must live until the flush.
    DrawBatch::addQuad(depth, corners, &m_renderTexture->getTexture(), nullptr, m_blendMode);
}

bool Renderer::isOutsideCamera(const sf::Vertex (&corners)[4]) const
{
    const sf::View& view = Camera::worldView;
    const sf::FloatRect camera(view.getCenter() - view.getSize() / 2.f, view.getSize());
    // Touching edges count as inside: a zero-sized quad on the border is still "in view".
    const sf::FloatRect bounds = boundsOf(corners);
    return bounds.left > camera.left + camera.width || bounds.left + bounds.width < camera.left ||
           bounds.top > camera.top + camera.height || bounds.top + bounds.height < camera.top;
}

// Stretches the whole texture, not just the texture rectangle, over the render texture. The
// vertices are white because draw() applies the colour afterwards; tinting here too would apply it
// twice.
void Renderer::bake()
{
    const float W = static_cast<float>(m_renderTextureSize.x), H = static_cast<float>(m_renderTextureSize.y);
    const float tw = static_cast<float>(m_textureSize.x), th = static_cast<float>(m_textureSize.y);
    const sf::Vertex quad[4] = {
        {{0.f, 0.f}, sf::Color::White, {0.f, 0.f}},
        {{W, 0.f}, sf::Color::White, {tw, 0.f}},
        {{W, H}, sf::Color::White, {tw, th}},
        {{0.f, H}, sf::Color::White, {0.f, th}},
    };
    sf::RenderStates states;
    states.texture = m_texture;
    states.shader = m_shader;
    // Without the clear, the previous bake would show through transparent pixels.
    m_renderTexture->clear(sf::Color::Transparent);
    m_renderTexture->draw(quad, 4, sf::Quads, states);
    // SFML needs this before the render texture's contents can be used as a texture.
    m_renderTexture->display();
}
} // namespace kb
