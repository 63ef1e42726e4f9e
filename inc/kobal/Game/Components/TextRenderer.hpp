#pragma once

#include <kobal/Game/Component.hpp>

#include <SFML/Graphics/BlendMode.hpp>
#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Text.hpp>

#include <string>

namespace sf
{
class Font;
class RenderTarget;
} // namespace sf

namespace kb
{
/// One line of text with a drop shadow, laid out in screen proportions: its size and position scale with
/// the render-target width over the Transform's native width. It is laid out after the entity's own
/// update, so a string set there shows in the same frame.
class TextRenderer : public Component
{
public:
    /// The largest character size in pixels, asked for and on screen: glyphs are rendered into textures,
    /// and larger ones would cost more time and memory than a screen can show.
    static constexpr unsigned MaxCharacterSize = 1000;

    TextRenderer();

    void attach() override;
    void update() override;
    void parsePrefab(const PrefabBlock& block) override;

    void setString(const std::string& text);
    /// `size` at the native width, scaled to the current width, at most MaxCharacterSize.
    void setCharacterSize(unsigned size);
    /// 0 ... 1; sets the alpha of the colour.
    void setOpacity(float value);

    /// The draw callback: queues the shadow, then the text.
    void draw(sf::RenderTarget& target);

    sf::Text m_text;
    unsigned m_characterSize = 0;
    /// Not owned: the font asset's font.
    const sf::Font* m_font = nullptr;
    sf::BlendMode m_blendMode = sf::BlendAlpha;
    sf::Color m_color = sf::Color::Black;
    std::string m_string;
    sf::Vector2f m_origin;

private:
    /// Screen width over the layout's native width (1 when the Transform has none).
    float layoutScale() const;
};
} // namespace kb
