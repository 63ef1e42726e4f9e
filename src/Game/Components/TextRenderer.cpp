/*
 * Lays out one string for an entity and queues it for drawing twice, first as a dark shadow and
 * then in its own colour. The values come from a prefab block or the setters; update() then takes
 * position, rotation and scale from the entity's Transform, and the callback registered in
 * attach() passes the finished text to DrawBatch. Sizes and positions go through layoutScale(), so
 * the Transform must be attached and parsed before a character size is set.
 */
#include <kobal/Game/Components/TextRenderer.hpp>

#include <kobal/Game/Components/Transform.hpp>
#include <kobal/Game/DrawBatch.hpp>
#include <kobal/Game/Entity.hpp>
#include <kobal/Game/PrefabBlock.hpp>
#include <kobal/Game/World.hpp>
#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/Window.hpp>

#include <algorithm>

namespace kb
{
TextRenderer::TextRenderer()
{
    m_updateOrder = 45;
    // Runs after the entity's own update and postUpdate, so a move made there shows in the same
    // frame.
    m_updatesAfterEntity = true;
    m_text.setCharacterSize(30);
}

void TextRenderer::attach()
{
    getEntity()->m_drawCallbacks.push_back([this](sf::RenderTarget& target) { draw(target); });
}

float TextRenderer::layoutScale() const
{
    const Transform* transform = getEntity()->getComponent<Transform>();
    // A window 1920 wide with a native width of 1280 gives 1.5, which turns size 30 into 45;
    // without a native width nothing is scaled.
    if (transform->m_nativeWidth <= 0.f)
        return 1.f;
    return static_cast<float>(Window::size().x) / transform->m_nativeWidth;
}

void TextRenderer::parsePrefab(const PrefabBlock& block)
{
    std::string font;
    if (block.readString("font", font))
    {
        if (const FontAsset* asset = AssetManager::getFont(font))
        {
            m_font = asset->get();
            m_text.setFont(*m_font);
        }
    }
    std::string text;
    if (block.readString("string", text))
        setString(text);
    float size = 0.f;
    if (block.readNumber("size", size))
    {
        if (size >= 0.f && size <= static_cast<float>(MaxCharacterSize))
            setCharacterSize(static_cast<unsigned>(size));
        else
            block.report("size", "a character size from 0 to 1000");
    }
    block.readColor("color", m_color);
    // Read after the colour because it replaces that colour's alpha.
    float opacity = 0.f;
    if (block.readNumber("opacity", opacity))
        setOpacity(opacity);
    block.readBlendMode("blendmode", m_blendMode);
}

void TextRenderer::setString(const std::string& text)
{
    m_string = text;
    m_text.setString(sf::String(text, std::locale()));
}

void TextRenderer::setCharacterSize(unsigned size)
{
    // Bounded before the conversion, which a size beyond the unsigned range would make undefined.
    const float scaled = static_cast<float>(size) * layoutScale();
    m_characterSize = static_cast<unsigned>(std::clamp(scaled, 0.f, static_cast<float>(MaxCharacterSize)));
    m_text.setCharacterSize(m_characterSize);
}

void TextRenderer::setOpacity(float value)
{
    // An opacity of 0.5 gives 127.5, stored as 127; values outside 0 to 1 are held to the nearer
    // end.
    m_color.a = static_cast<sf::Uint8>(std::clamp(value * 255.f, 0.f, 255.f));
}

void TextRenderer::update()
{
    const Transform* transform = getEntity()->getComponent<Transform>();
    sf::Vector2f position = transform->getWorldPosition() * layoutScale();
    if (getEntity()->m_depth >= World::InterfaceDepth)
        position += transform->getAnchorPoint();

    // Centred on the position: the local bounds start a little right of and below the origin.
    const sf::FloatRect bounds = m_text.getLocalBounds();
    m_origin = {(bounds.width - bounds.left) / 2.f, (bounds.height - bounds.top) / 2.f};
    m_text.setOrigin(m_origin);
    m_text.setRotation(transform->getWorldRotation());
    m_text.setPosition(position);
    m_text.setScale(transform->getWorldScale());
}

void TextRenderer::draw(sf::RenderTarget&)
{
    const float k = layoutScale();
    // One text object serves both entries, since addText assigns it to a record before it changes
    // again. The position is saved here and put back below, otherwise the shadow offset would add
    // up over draws with no update between them.
    const sf::Vector2f position = m_text.getPosition();
    const sf::Color shadow(
        static_cast<sf::Uint8>(m_color.r * 0.12f), static_cast<sf::Uint8>(m_color.g * 0.12f),
        static_cast<sf::Uint8>(m_color.b * 0.12f), static_cast<sf::Uint8>(m_color.a * 240 / 255));
    const int depth = getEntity()->m_depth;

    m_text.setFillColor(shadow);
    // The shadow lies 1 right and 3 down in native pixels, so 2 and 6 when the layout scale is 2.
    m_text.setPosition(position + sf::Vector2f(k, 3.f * k));
    DrawBatch::addText(m_text, depth, m_blendMode);

    m_text.setFillColor(m_color);
    m_text.setPosition(position);
    DrawBatch::addText(m_text, depth, m_blendMode);
}
} // namespace kb
