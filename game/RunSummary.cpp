#include "RunSummary.hpp"

#include "MenuStyle.hpp"
#include "RunText.hpp"

#include <kobal/System/Assets/AssetManager.hpp>

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

// The summary sits in the free band between the picture's caption ("Press escape to return", which ends
// near 0.6 of the height) and the interface's bars along the bottom edge.

namespace
{
/// In design pixels of a 1920 x 1080 window.
constexpr float FirstLineY = 712.f;
constexpr float LineSpacing = 54.f;
/// Labels end this far left of the middle, figures start this far right of it.
constexpr float ColumnGap = 18.f;
/// The marks of new records stand in a column of their own, clear of the widest figure ("12:34:56").
constexpr float MarkColumn = 190.f;
constexpr float TextSize = 40.f;
constexpr float MarkSize = 30.f;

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

std::vector<RunSummary::Piece> RunSummary::layOut(const sf::Font& font, const std::vector<Line>& lines,
                                                  sf::Vector2f windowSize)
{
    const float scale = windowSize.y / 1080.f;
    const float middle = windowSize.x / 2.f;
    std::vector<Piece> pieces;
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

void RunSummary::draw(sf::RenderTarget& target, const RunFigures& run, Records::Beaten beaten, float opacity)
{
    m_shownLines.clear();
    m_shownOpacity = 0.f;
    const kb::FontAsset* font = kb::AssetManager::getFont("powerchord");
    if (!font || !font->get() || opacity <= 0.f)
        return;
    m_shownLines = linesFor(run, beaten);
    m_shownOpacity = opacity;

    const sf::Vector2f size(target.getSize());
    const float scale = size.y / 1080.f;
    const sf::Vector2f shadow(1.f * scale, 2.5f * scale);
    for (const Piece& piece : layOut(*font->get(), m_shownLines, size))
    {
        // Labels in the menus' light colour, figures in white, the marks in the amber of a chosen item.
        const bool mark = piece.kind == Piece::Mark;
        menustyle::drawText(target, piece.text, opacity, piece.kind != Piece::Value, mark, shadow);
    }
}
