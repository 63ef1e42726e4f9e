#include "Menus/ControlsLayout.hpp"

#include "Controls/Bindings.hpp"

#include <SFML/Graphics/Font.hpp>

#include <algorithm>

const char* const ControlsLayout::ButtonNames[Buttons] = {"Defaults", "Cancel", "Apply"};
const char* const ControlsLayout::Headings[2] = {"Keyboard & mouse", "Gamepad"};

namespace
{
// The design's places, in pixels of a 1920 x 1080 window from its middle: the titles' left end and the
// binding columns' middles (the pad's set a little apart from the keys'), and the buttons' middles.
constexpr float TitleX = -760.f;
constexpr float ColumnX[ControlsLayout::Columns] = {-330.f, -30.f, 300.f, 600.f};
constexpr float CellWidth = 290.f;
constexpr float RowStep = 47.f;
constexpr float ButtonX[ControlsLayout::Buttons] = {-420.f, 0.f, 420.f};
constexpr float ButtonGap = 30.f; // between the last row and the buttons, more than a row
constexpr float BackdropLeft = TitleX - 40.f;
constexpr float BackdropRight = 785.f; // past the last column's cells
} // namespace

ControlsLayout::ControlsLayout(sf::Vector2f windowSize) : m_size(windowSize) {}

float ControlsLayout::scale() const
{
    return std::min(m_size.x / 1920.f, m_size.y / 1080.f);
}

float ControlsLayout::top(float fade) const
{
    // Below the logo as the settings leave it; rising into place like the settings while fading in.
    return 0.36f * m_size.y + 0.05f * m_size.y * (1.f - fade);
}

float ControlsLayout::rowY(int row, float fade) const
{
    return top(fade) + RowStep * scale() * static_cast<float>(row + 1);
}

sf::Vector2f ControlsLayout::title(int row, float fade) const
{
    return {m_size.x / 2.f + TitleX * scale(), rowY(row, fade)};
}

sf::Vector2f ControlsLayout::heading(bool pad, float fade) const
{
    const float x = pad ? (ColumnX[2] + ColumnX[3]) / 2.f : (ColumnX[0] + ColumnX[1]) / 2.f;
    return {m_size.x / 2.f + x * scale(), top(fade)};
}

sf::FloatRect ControlsLayout::cell(int row, int column, float fade) const
{
    const float width = CellWidth * scale();
    const float height = RowStep * scale();
    const float x = m_size.x / 2.f + ColumnX[column] * scale();
    return {x - width / 2.f, rowY(row, fade) - height / 2.f, width, height};
}

sf::Vector2f ControlsLayout::button(int button, float fade) const
{
    return {m_size.x / 2.f + ButtonX[button] * scale(), rowY(ActionCount, fade) + ButtonGap * scale()};
}

sf::FloatRect ControlsLayout::backdrop(float fade) const
{
    const float left = m_size.x / 2.f + BackdropLeft * scale();
    const float right = m_size.x / 2.f + BackdropRight * scale();
    const float top = this->top(fade) - 0.9f * RowStep * scale();
    const float bottom = button(0, fade).y + 1.1f * RowStep * scale();
    return {left, top, right - left, bottom - top};
}

sf::Text ControlsLayout::text(const sf::Font& font, const sf::String& string, float sizeFactor, float alignX,
                              sf::Vector2f anchor) const
{
    const auto size = static_cast<unsigned>(1080.f * scale() * 0.07f * sizeFactor);
    sf::Text text(string, font, size);
    // Centred on the capitals' middle, not on the text's own bounds, so that a row of texts shares its
    // baseline whatever letters each has (SFML puts the first baseline one character size down).
    const sf::FloatRect capital = font.getGlyph('H', size, false).bounds;
    const float middle = static_cast<float>(size) + capital.top + capital.height / 2.f;
    const sf::FloatRect bounds = text.getLocalBounds();
    text.setOrigin((bounds.width - bounds.left) * alignX, middle);
    text.setPosition(anchor);
    return text;
}
