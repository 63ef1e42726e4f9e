/*
 * Measures the controls table at several window sizes without running the game. cellTexts()
 * gathers what a cell may have to show, boundsOf() gives the place and size a text gets from the
 * layout, and the two tests compare these rectangles with the cells, the window, each other and
 * the dark panel. The font is loaded before each test, and nothing is drawn.
 */
#include "Menus/ControlsLayout.hpp"
#include "Controls/Binding.hpp"
#include "Controls/Bindings.hpp"

#include <kobal/System/Gamepad.hpp>

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Text.hpp>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
/// Every text a cell can show: the label of every key, mouse button and pad control, and the prompts.
std::vector<std::string> cellTexts()
{
    std::vector<std::string> texts = {"Press a key\xE2\x80\xA6", "Press a button\xE2\x80\xA6"};
    // Bindings with an empty label are left out, as they give no text to measure.
    const auto add = [&](Binding binding)
    {
        if (!binding.label().empty())
            texts.push_back(binding.label());
    };
    // The loops run to the libraries' own counts, so a key or button added there is measured
    // without a change here.
    for (int key = 0; key < sf::Keyboard::KeyCount; ++key)
        add(Binding::key(static_cast<sf::Keyboard::Key>(key)));
    for (int button = 0; button < sf::Mouse::ButtonCount; ++button)
        add(Binding::mouse(static_cast<sf::Mouse::Button>(button)));
    for (int control = 0; control < kb::PadButtonCount; ++control)
        add(Binding::pad(static_cast<kb::PadButton>(control)));
    return texts;
}

class ControlsLayoutTest : public ::testing::TestWithParam<sf::Vector2f>
{
protected:
    // A font that does not load fails here, and GoogleTest then skips the test's body, so nothing
    // is measured with an empty font.
    void SetUp() override { ASSERT_TRUE(m_font.loadFromFile("data/fonts/Play-Bold.ttf")); }

    // Decodes the string as UTF-8 first; taken byte by byte, a character outside ASCII would be
    // measured as several glyphs, and too wide. `alignX` goes on to the layout: 0 for the titles,
    // 0.5 for cell labels, headings and buttons.
    sf::FloatRect boundsOf(const ControlsLayout& layout, const std::string& string, float size, float alignX,
                           sf::Vector2f anchor) const
    {
        return layout.text(m_font, sf::String::fromUtf8(string.begin(), string.end()), size, alignX, anchor)
            .getGlobalBounds();
    }

    sf::Font m_font;
};

// Whatever a player binds, its label stays inside its cell, and the table stays on the window and clear
// of itself: the cells apart, the titles left of them, the buttons below them.
TEST_P(ControlsLayoutTest, EveryLabelFitsItsCellAndTheTableFitsTheWindow)
{
    const sf::Vector2f size = GetParam();
    const ControlsLayout layout(size);
    const sf::FloatRect window(0.f, 0.f, size.x, size.y);
    // One cell's width stands for the whole table, and only widths are compared, so the anchor
    // given below does not matter.
    const float cellWidth = layout.cell(0, 0, 1.f).width;
    for (const std::string& text : cellTexts())
        EXPECT_LE(boundsOf(layout, text, ControlsLayout::TableTextSize, 0.5f, {0.f, 0.f}).width, cellWidth)
            << text;

    for (int row = 0; row < ActionCount; ++row)
    {
        const sf::FloatRect title = boundsOf(layout, Bindings::title(static_cast<Action>(row)),
                                             ControlsLayout::TableTextSize, 0.f, layout.title(row, 1.f));
        EXPECT_LT(title.left + title.width, layout.cell(row, 0, 1.f).left)
            << Bindings::title(static_cast<Action>(row));
        for (int column = 0; column < ControlsLayout::Columns; ++column)
        {
            const sf::FloatRect cell = layout.cell(row, column, 1.f);
            EXPECT_TRUE(window.contains(cell.left, cell.top) &&
                        window.contains(cell.left + cell.width, cell.top + cell.height));
            // In the first column and the first row these are the cell itself, so no index falls
            // to -1; the checks below let those two cases through.
            const sf::FloatRect before = layout.cell(row, column > 0 ? column - 1 : column, 1.f);
            const sf::FloatRect above = layout.cell(row > 0 ? row - 1 : row, column, 1.f);
            EXPECT_TRUE(column == 0 || before.left + before.width <= cell.left);
            // The hundredth of a pixel is for rounding, where one row ends just where the next
            // begins.
            EXPECT_TRUE(row == 0 || above.top + above.height <= cell.top + 0.01f);
        }
    }
    // Column 0 of the last row stands for the table's lower edge.
    const sf::FloatRect lastCell = layout.cell(ActionCount - 1, 0, 1.f);
    for (int button = 0; button < ControlsLayout::Buttons; ++button)
    {
        const sf::FloatRect bounds =
            boundsOf(layout, ControlsLayout::ButtonNames[button], ControlsLayout::ButtonTextSize, 0.5f,
                     layout.button(button, 1.f));
        EXPECT_GT(bounds.top, lastCell.top + lastCell.height) << ControlsLayout::ButtonNames[button];
        EXPECT_LT(bounds.top + bounds.height, size.y);
    }
}

// The dark panel under the table holds every heading, title, cell and button, and stays on the window.
TEST_P(ControlsLayoutTest, TheBackdropHoldsTheWholeTableAndStaysOnTheWindow)
{
    const sf::Vector2f size = GetParam();
    const ControlsLayout layout(size);
    const sf::FloatRect backdrop = layout.backdrop(1.f);
    // Two opposite corners are enough for an upright rectangle. contains() leaves out the right
    // and bottom edges, so a part flush with either counts as off the panel.
    const auto holds = [&](const sf::FloatRect& r)
    { return backdrop.contains(r.left, r.top) && backdrop.contains(r.left + r.width, r.top + r.height); };
    const sf::FloatRect window(0.f, 0.f, size.x, size.y);
    EXPECT_TRUE(window.contains(backdrop.left, backdrop.top) &&
                window.contains(backdrop.left + backdrop.width, backdrop.top + backdrop.height));

    std::vector<std::pair<std::string, sf::FloatRect>> parts;
    for (bool pad : {false, true})
        parts.emplace_back(ControlsLayout::Headings[pad ? 1 : 0],
                           boundsOf(layout, ControlsLayout::Headings[pad ? 1 : 0],
                                    ControlsLayout::TableTextSize, 0.5f, layout.heading(pad, 1.f)));
    for (int row = 0; row < ActionCount; ++row)
    {
        const std::string title = Bindings::title(static_cast<Action>(row));
        parts.emplace_back(
            title, boundsOf(layout, title, ControlsLayout::TableTextSize, 0.f, layout.title(row, 1.f)));
        for (int column = 0; column < ControlsLayout::Columns; ++column)
            parts.emplace_back(title + " cell " + std::to_string(column), layout.cell(row, column, 1.f));
    }
    for (int button = 0; button < ControlsLayout::Buttons; ++button)
        parts.emplace_back(ControlsLayout::ButtonNames[button],
                           boundsOf(layout, ControlsLayout::ButtonNames[button],
                                    ControlsLayout::ButtonTextSize, 0.5f, layout.button(button, 1.f)));
    for (const auto& [name, bounds] : parts)
        EXPECT_TRUE(holds(bounds)) << name << " is off the backdrop";
}

INSTANTIATE_TEST_SUITE_P(Windows, ControlsLayoutTest,
                         ::testing::Values(sf::Vector2f(1920.f, 1080.f), sf::Vector2f(1280.f, 720.f),
                                           sf::Vector2f(1024.f, 768.f), sf::Vector2f(2560.f, 1080.f)),
                         [](const auto& info)
                         {
                             // Whole numbers give names such as 1024x768; a float would print as
                             // 1024.000000, and a dot is not allowed in a test's name.
                             return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.y));
                         });
} // namespace
