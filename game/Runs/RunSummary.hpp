#pragma once

#include "Runs/Records.hpp"
#include "Runs/RunTally.hpp"

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Vector2.hpp>

#include <string>
#include <vector>

namespace sf
{
class Font;
class RenderTarget;
} // namespace sf

/// The run under the GAME OVER picture: what destroyed the ship ("Caught in a hugger's blast"), then how
/// far the player got ("Wave 23", "Time 4:12", "Enemies destroyed 318", "Bosses beaten 0"), with "New
/// record" beside each figure that beat the player's record.
/// It fades in with the picture, in the menus' font and colours, laid out in window pixels from a
/// 1920 x 1080 design: labels to the left of the screen's middle, figures to its right. Like the main
/// menu's controls panel it is set into one texture with a soft shadow, so that it reads over the busy
/// field; the texture is set again only when the lines or the window's size change.
class RunSummary
{
public:
    /// One line of the summary.
    struct Line
    {
        std::string label;
        std::string value;
        bool newRecord = false;

        bool operator==(const Line& other) const
        {
            return label == other.label && value == other.value && newRecord == other.newRecord;
        }
    };

    /// One text of the summary, placed.
    struct Piece
    {
        enum Kind
        {
            Label,
            Value,
            Mark,
            Cause
        };
        Kind kind;
        sf::Text text;
    };

    static constexpr const char* NewRecord = "New record";

    /// The lines for `run`; `beaten` marks the figures that beat the records.
    static std::vector<Line> linesFor(const RunFigures& run, Records::Beaten beaten);
    /// The texts that show `cause` (none when empty) and `lines` on a window of `windowSize`, in drawing
    /// order: the cause, then for each line its label, its value and, for a new record, the mark. `font`
    /// must outlive them.
    static std::vector<Piece> layOut(const sf::Font& font, const std::string& cause,
                                     const std::vector<Line>& lines, sf::Vector2f windowSize);
    /// Where the choices under the summary stand, in window pixels: their line's height.
    static float choicesY(sf::Vector2f windowSize);

    /// Draws the summary of `run` onto `target`, which shows window pixels, at `opacity` (0 ... 1), under
    /// `cause`, what destroyed the ship (none when empty). Draws nothing without the menus' font (reported
    /// by the catalogue) or at no opacity.
    void draw(sf::RenderTarget& target, const RunFigures& run, Records::Beaten beaten,
              const std::string& cause, float opacity);

    /// What the last draw showed, and how opaque: the screen as the player saw it.
    const std::vector<Line>& shownLines() const { return m_shownLines; }
    const std::string& shownCause() const { return m_shownCause; }
    float shownOpacity() const { return m_shownOpacity; }

private:
    /// Sets the lines into the texture, for a window of `size`; false when it could not be made.
    bool render(const sf::Font& font, const std::string& cause, const std::vector<Line>& lines,
                sf::Vector2u size);

    std::vector<Line> m_shownLines;
    std::string m_shownCause;
    float m_shownOpacity = 0.f;
    /// What the texture holds.
    std::vector<Line> m_renderedLines;
    std::string m_renderedCause;
    sf::Vector2u m_renderedSize;
    sf::Texture m_texture;
    sf::Sprite m_sprite;
};
