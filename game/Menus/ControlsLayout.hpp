#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/System/String.hpp>
#include <SFML/System/Vector2.hpp>

namespace sf
{
class Font;
}

/// Where the controls screen puts things on a window of a given size: a table with a row per action (its
/// title, then two columns of keys and mouse buttons and two of pad controls, under two headings) and
/// three buttons below it. Scaled from its 1920 x 1080 design by the smaller of the two scales, so that
/// the table keeps its shape and fits narrow windows too. The screen draws at these places, and the tests
/// click at them.
///
/// `fade` is how far the screen has faded in (0 ... 1); it rises into place while it does.
class ControlsLayout
{
public:
    /// The binding columns: ActionBindings' two key slots, then its two pad slots.
    static constexpr int Columns = 4;
    static constexpr int Buttons = 3;
    enum Button
    {
        DefaultsButton,
        CancelButton,
        ApplyButton,
    };
    static const char* const ButtonNames[Buttons];
    static const char* const Headings[2];

    explicit ControlsLayout(sf::Vector2f windowSize);

    static bool isPadColumn(int column) { return column >= 2; }
    /// The slot of the action's keys or pad controls that a column shows.
    static int slotOf(int column) { return column % 2; }

    /// The design's scale on this window.
    float scale() const;
    /// The left end of the title of action row `row`.
    sf::Vector2f title(int row, float fade) const;
    /// The middle of the heading over the key columns or over the pad columns.
    sf::Vector2f heading(bool pad, float fade) const;
    /// The area of a binding cell, where it is clicked; its text is centred in it.
    sf::FloatRect cell(int row, int column, float fade) const;
    /// The middle of button `button`.
    sf::Vector2f button(int button, float fade) const;
    /// The dark panel under the headings, the table and the buttons, which keeps them readable over the
    /// asteroid belt and the station's lights.
    sf::FloatRect backdrop(float fade) const;

    /// A text of `string` in a character size scaled like the table, at `anchor`: `alignX` 0 hangs it from
    /// its left end, 1 from its right end, 0.5 from its middle; vertically its capitals are centred on the
    /// anchor. `font` must outlive the text.
    sf::Text text(const sf::Font& font, const sf::String& string, float sizeFactor, float alignX,
                  sf::Vector2f anchor) const;

    /// The sizes of the texts of the table and of the buttons, as factors like MenuLayout's.
    static constexpr float TableTextSize = 0.47f;
    static constexpr float ButtonTextSize = 0.7f;

private:
    /// The line of the headings.
    float top(float fade) const;
    float rowY(int row, float fade) const;

    sf::Vector2f m_size;
};
