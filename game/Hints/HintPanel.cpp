/*
 * Lays out a hint's lines and draws them on a panel sized to fit. The lines are measured first,
 * because the panel needs the widest of them and yet must be drawn before them to lie underneath.
 * Design sizes are scaled by the window's height alone; its width only sets the centre.
 */
#include "Hints/HintPanel.hpp"

#include "Ui/MenuStyle.hpp"

#include <kobal/System/Assets/AssetManager.hpp>

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>

#include <algorithm>
#include <sstream>
#include <vector>

namespace
{
/// In design pixels of a 1920 x 1080 window.
constexpr float TopY = 128.f;
constexpr float TextSize = 30.f;
constexpr float LineSpacing = 40.f;
constexpr float PaddingX = 28.f;
constexpr float PaddingY = 14.f;
/// A thin line in the Green stance's colour along the panel's top: the game speaking, not the fight.
constexpr float AccentHeight = 3.f;

// A '\n' at the very end adds no empty line, and an empty text gives no lines.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}
} // namespace

void HintPanel::draw(sf::RenderTarget& target, const std::string& text, float opacity)
{
    // Cleared before the early return, so a draw that shows nothing leaves no old text behind.
    m_shownText.clear();
    const kb::FontAsset* font = kb::AssetManager::getFont("powerchord");
    if (!font || !font->get() || opacity <= 0.f || text.empty())
        return;
    const float scale = static_cast<float>(target.getSize().y) / 1080.f;
    const float middle = static_cast<float>(target.getSize().x) / 2.f;

    std::vector<sf::Text> texts;
    float width = 0.f;
    for (const std::string& line : linesOf(text))
    {
        // Decoded explicitly, as sf::String would read a plain std::string in the current locale.
        // The character size is cut to a whole number: 21.3 becomes 21.
        sf::Text piece(sf::String::fromUtf8(line.begin(), line.end()), *font->get(),
                       static_cast<unsigned>(TextSize * scale));
        const sf::FloatRect bounds = piece.getLocalBounds();
        // Glyphs may start right of the origin, so the left offset counts too: left 2 and width
        // 200 put the centre at 102.
        piece.setOrigin(bounds.left + bounds.width / 2.f, 0.f);
        // The count of lines so far is this line's index: design heights 142, then 182.
        piece.setPosition(middle, (TopY + PaddingY + LineSpacing * static_cast<float>(texts.size())) * scale);
        width = std::max(width, bounds.width);
        texts.push_back(piece);
    }
    // Two lines give 2 * 14 + 2 * 40 = 108 design pixels.
    const float height = (2.f * PaddingY + LineSpacing * static_cast<float>(texts.size())) * scale;
    // The measured width is already in window pixels; only the padding still needs scaling.
    sf::RectangleShape panel({width + 2.f * PaddingX * scale, height});
    panel.setOrigin(panel.getSize().x / 2.f, 0.f);
    panel.setPosition(middle, TopY * scale);
    panel.setFillColor(sf::Color(6, 10, 18, menustyle::alphaOf(0.72f * opacity)));
    panel.setOutlineColor(sf::Color(120, 200, 255, menustyle::alphaOf(0.25f * opacity)));
    panel.setOutlineThickness(1.f);
    target.draw(panel);
    sf::RectangleShape accent({panel.getSize().x, AccentHeight * scale});
    accent.setOrigin(accent.getSize().x / 2.f, 0.f);
    accent.setPosition(middle, TopY * scale);
    accent.setFillColor(sf::Color(110, 255, 140, menustyle::alphaOf(0.85f * opacity)));
    target.draw(accent);
    for (const sf::Text& piece : texts)
        menustyle::drawText(target, piece, opacity, false, false, {1.f, 2.f});
    m_shownText = text;
}
