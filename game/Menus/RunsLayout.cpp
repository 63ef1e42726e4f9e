/*
 * Computes where the parts of the runs list go for a given window size and top edge. Design pixels
 * are multiplied by m_unit, and nearly every position is measured from panel(), so a change to the
 * panel moves the columns, lines, buttons and confirm box with it. Nothing is stored but the size,
 * the unit and the top, so a resized window needs a new object.
 */
#include "Menus/RunsLayout.hpp"

#include <algorithm>
#include <cmath>

namespace
{
// In design pixels of a 1920 x 1080 window.
constexpr float PanelWidth = 1440.f;
constexpr float Padding = 48.f;
constexpr float TitlesBelowTop = 40.f;
constexpr float LinesBelowTop = 80.f;
constexpr float LineHeight = 38.f;
constexpr float ButtonsAboveBottom = 50.f;
// The strip kept free of lines under the list; the refusal text and the buttons lie inside it.
constexpr float LinesAboveBottom = 116.f;
constexpr float RefusalAboveBottom = 92.f;
constexpr float ButtonSpacing = 280.f;
// Measured from the padded left edge. The last column starts at 1040 of the 1344 design pixels
// between the paddings, which leaves 304 for its text.
constexpr float ColumnOffsets[RunsLayout::Columns] = {0.f, 280.f, 470.f, 590.f, 730.f, 900.f, 1040.f};
constexpr float ConfirmWidth = 720.f;
constexpr float ConfirmHeight = 240.f;
constexpr float AnswerOffset = 130.f;
/// The panel ends this far above the window's bottom, in window heights.
constexpr float BottomMargin = 0.035f;
} // namespace

const char* const RunsLayout::ColumnTitles[Columns] = {"When",      "Difficulty", "Wave", "Time",
                                                       "Destroyed", "Bosses",     ""};
// The order is the left to right order of button().
const char* const RunsLayout::ButtonLabels[Buttons] = {"Watch", "Delete", "Back"};

// At 1920 x 1080 the unit is min(1, 1.2) = 1. At 1024 x 768 it is min(0.711, 0.64) = 0.64, which
// makes the panel 921.6 wide; by height alone it would be 1024, the whole window.
RunsLayout::RunsLayout(sf::Vector2f windowSize, float top)
    // A 4:3 window is narrower than the design for its height: the width decides there.
    : m_size(windowSize), m_unit(std::min(windowSize.y / 1080.f, 1.2f * windowSize.x / 1920.f)), m_top(top)
{
}

sf::FloatRect RunsLayout::panel() const
{
    const float width = PanelWidth * m_unit;
    const float bottom = m_size.y * (1.f - BottomMargin);
    // A top below the bottom margin gives a height of 0, not a negative one.
    return {(m_size.x - width) / 2.f, m_top, width, std::max(bottom - m_top, 0.f)};
}

// The column must be from 0 to Columns - 1; it is not checked.
float RunsLayout::columnX(int column) const
{
    return panel().left + (Padding + ColumnOffsets[column]) * m_unit;
}

float RunsLayout::textRight() const
{
    const sf::FloatRect p = panel();
    return p.left + p.width - Padding * m_unit;
}

float RunsLayout::titlesY() const
{
    return m_top + TitlesBelowTop * m_unit;
}

// `shown` counts from the first line on screen, not from the start of the list. The rectangle
// takes half the padding on each side, so it reaches 24 design pixels past the text.
sf::FloatRect RunsLayout::line(std::size_t shown) const
{
    const sf::FloatRect p = panel();
    const float top = m_top + LinesBelowTop * m_unit + static_cast<float>(shown) * LineHeight * m_unit;
    return {p.left + Padding * m_unit / 2.f, top, p.width - Padding * m_unit, LineHeight * m_unit};
}

// At 1920 x 1080 with a top of 300 the panel is 742.2 high, which leaves 546.2 for lines of 38: 14
// whole ones. At least one is reported even when none fits.
std::size_t RunsLayout::linesShown() const
{
    const sf::FloatRect p = panel();
    const float room = p.height - (LinesBelowTop + LinesAboveBottom) * m_unit;
    return static_cast<std::size_t>(std::max(std::floor(room / (LineHeight * m_unit)), 1.f));
}

sf::Vector2f RunsLayout::button(int button) const
{
    const sf::FloatRect p = panel();
    // Button 1 stands in the middle, 0 and 2 at 280 design pixels to its left and right.
    const float offset = static_cast<float>(button - 1) * ButtonSpacing * m_unit;
    return {p.left + p.width / 2.f + offset, p.top + p.height - ButtonsAboveBottom * m_unit};
}

float RunsLayout::refusalY() const
{
    const sf::FloatRect p = panel();
    return p.top + p.height - RefusalAboveBottom * m_unit;
}

unsigned RunsLayout::lineTextSize() const
{
    // Text sizes are whole numbers, so the scaled size is rounded: a unit of 0.64 gives 15.36, so
    // 15.
    return static_cast<unsigned>(std::lround(24.f * m_unit));
}

unsigned RunsLayout::buttonTextSize() const
{
    return static_cast<unsigned>(std::lround(38.f * m_unit));
}

// Centred in the panel, not in the window, so it lies over the list.
sf::FloatRect RunsLayout::confirmPanel() const
{
    const sf::FloatRect p = panel();
    const sf::Vector2f size(ConfirmWidth * m_unit, ConfirmHeight * m_unit);
    return {p.left + (p.width - size.x) / 2.f, p.top + (p.height - size.y) / 2.f, size.x, size.y};
}

sf::Vector2f RunsLayout::confirmQuestion() const
{
    const sf::FloatRect c = confirmPanel();
    return {c.left + c.width / 2.f, c.top + 0.3f * c.height};
}

// Yes stands to the left of the middle and no to the right, on one height below the question.
sf::Vector2f RunsLayout::confirmAnswer(bool yes) const
{
    const sf::FloatRect c = confirmPanel();
    return {c.left + c.width / 2.f + (yes ? -AnswerOffset : AnswerOffset) * m_unit, c.top + 0.72f * c.height};
}
