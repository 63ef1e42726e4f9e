#include "Runs/RunSummary.hpp"

#include "Runs/RunText.hpp"
#include "Ui/BakedPanel.hpp"
#include "Ui/MenuStyle.hpp"

#include <kobal/System/Assets/AssetManager.hpp>

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>
#include <cmath>

// The summary sits in the free band between the picture's caption ("Press escape to return", which ends
// near 0.6 of the height) and the interface's bars along the bottom edge: the cause, the four figures, and
// the line that the game-over choices stand on.

namespace
{
/// In design pixels of a 1920 x 1080 window.
constexpr float CauseY = 700.f;
constexpr float FirstLineY = 752.f;
constexpr float LineSpacing = 46.f;
constexpr float ChoicesY = 942.f;
/// Labels end this far left of the middle, figures start this far right of it.
constexpr float ColumnGap = 18.f;
/// The marks of new records stand in a column of their own, clear of the widest figure ("12:34:56").
constexpr float MarkColumn = 190.f;
constexpr float TextSize = 36.f;
constexpr float MarkSize = 28.f;
constexpr float CauseSize = 34.f;
/// Kept clear round the texts for their shadow.
constexpr float Margin = 24.f;

sf::Text placed(const sf::Font& font, const std::string& string, float size, float alignX,
                sf::Vector2f anchor)
{
    sf::Text text(sf::String::fromUtf8(string.begin(), string.end()), font, static_cast<unsigned>(size));
    const sf::FloatRect bounds = text.getLocalBounds();
    // Centred on the line by the font's ascent, so that every text of a line shares its baseline.
    text.setOrigin((bounds.left + bounds.width) * alignX, 0.5f * size + 0.08f * size);
    text.setPosition(anchor);
    return text;
}
} // namespace

std::vector<RunSummary::Line> RunSummary::linesFor(const RunFigures& run, Records::Beaten beaten)
{
    return {{"Wave", std::to_string(run.wave), beaten[Records::Wave]},
            {"Time", runtext::clock(run.seconds), beaten[Records::Time]},
            {"Enemies destroyed", std::to_string(run.destroyed), beaten[Records::Destroyed]},
            {"Bosses beaten", std::to_string(run.bosses), beaten[Records::Bosses]}};
}

float RunSummary::choicesY(sf::Vector2f windowSize)
{
    return ChoicesY * windowSize.y / 1080.f;
}

std::vector<RunSummary::Piece> RunSummary::layOut(const sf::Font& font, const std::string& cause,
                                                  const std::vector<Line>& lines, sf::Vector2f windowSize)
{
    const float scale = windowSize.y / 1080.f;
    const float middle = windowSize.x / 2.f;
    std::vector<Piece> pieces;
    if (!cause.empty())
        pieces.push_back(
            {Piece::Cause, placed(font, cause, CauseSize * scale, 0.5f, {middle, CauseY * scale})});
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        const float y = (FirstLineY + LineSpacing * static_cast<float>(i)) * scale;
        pieces.push_back({Piece::Label, placed(font, lines[i].label, TextSize * scale, 1.f,
                                               {middle - ColumnGap * scale, y})});
        pieces.push_back({Piece::Value, placed(font, lines[i].value, TextSize * scale, 0.f,
                                               {middle + ColumnGap * scale, y})});
        if (lines[i].newRecord)
            pieces.push_back({Piece::Mark, placed(font, NewRecord, MarkSize * scale, 0.f,
                                                  {middle + MarkColumn * scale, y})});
    }
    return pieces;
}

void RunSummary::draw(sf::RenderTarget& target, const RunFigures& run, Records::Beaten beaten,
                      const std::string& cause, float opacity)
{
    m_shownLines.clear();
    m_shownCause.clear();
    m_shownOpacity = 0.f;
    const kb::FontAsset* font = kb::AssetManager::getFont("powerchord");
    if (!font || !font->get() || opacity <= 0.f)
        return;
    const std::vector<Line> lines = linesFor(run, beaten);
    if ((lines != m_renderedLines || cause != m_renderedCause || target.getSize() != m_renderedSize) &&
        !render(*font->get(), cause, lines, target.getSize()))
        return;
    m_sprite.setColor(sf::Color(255, 255, 255, static_cast<sf::Uint8>(std::min(opacity, 1.f) * 255.f)));
    target.draw(m_sprite);
    m_shownLines = lines;
    m_shownCause = cause;
    m_shownOpacity = opacity;
}

bool RunSummary::render(const sf::Font& font, const std::string& cause, const std::vector<Line>& lines,
                        sf::Vector2u size)
{
    m_renderedLines.clear();
    m_renderedCause.clear();
    const float scale = static_cast<float>(size.y) / 1080.f;
    std::vector<Piece> pieces = layOut(font, cause, lines, sf::Vector2f(size));
    sf::FloatRect area = pieces.front().text.getGlobalBounds();
    for (const Piece& piece : pieces)
    {
        const sf::FloatRect bounds = piece.text.getGlobalBounds();
        const float right = std::max(area.left + area.width, bounds.left + bounds.width);
        const float bottom = std::max(area.top + area.height, bounds.top + bounds.height);
        area.left = std::min(area.left, bounds.left);
        area.top = std::min(area.top, bounds.top);
        area.width = right - area.left;
        area.height = bottom - area.top;
    }
    // Room round the texts for their shadow, on whole pixels so that the letters stay sharp.
    const sf::Vector2f corner(std::floor(area.left - Margin * scale), std::floor(area.top - Margin * scale));
    const sf::Vector2u canvasSize(static_cast<unsigned>(std::ceil(area.width + 2.f * Margin * scale)),
                                  static_cast<unsigned>(std::ceil(area.height + 2.f * Margin * scale)));

    const auto paint = [&](sf::RenderTarget& canvas)
    {
        for (Piece& piece : pieces)
        {
            // Labels in the menus' light colour, figures in white, the cause and the marks in the amber of a
            // chosen item.
            piece.text.move(-corner);
            const bool amber = piece.kind == Piece::Mark || piece.kind == Piece::Cause;
            piece.text.setFillColor(menustyle::textColour(piece.kind != Piece::Value, amber, 255));
            canvas.draw(piece.text);
        }
    };
    if (!bakePanel(canvasSize, scale, "the run summary", paint, m_texture, m_sprite))
        return false;
    m_sprite.setPosition(corner);
    m_renderedLines = lines;
    m_renderedCause = cause;
    m_renderedSize = size;
    return true;
}
