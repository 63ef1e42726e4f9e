/*
 * Checks that the settings screen fits its window without running the game: the layout is built
 * from a window size alone, and a font is enough to measure its texts. The test gathers the bounds
 * of the labels, bars, values and buttons in one list, then holds every entry against the window,
 * the bottom tenth and the entries after it. It runs once for each window size listed at the end.
 */
#include "MenuLayout.hpp"

#include <SFML/Graphics/Font.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The name becomes part of the test's name, where GoogleTest wants plain letters and digits and no
// two alike.
struct WindowCase
{
    const char* name;
    sf::Vector2f size;
};

class MenuLayoutFitTest : public ::testing::TestWithParam<WindowCase>
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(font.loadFromFile("data/fonts/Play-Bold.ttf")); }

    struct Element
    {
        std::string name;
        sf::FloatRect bounds;
    };

    // Shared by the whole suite and loaded once; sf::Text keeps only a pointer to its font, so the
    // font must outlive the texts measured with it.
    static sf::Font font;
};

sf::Font MenuLayoutFitTest::font;

// The widest value each text row can show.
const char* const WidestValues[MenuLayout::SettingsRows] = {"1920 x 1080",
                                                            MenuLayout::ScreenModeNames[2],
                                                            nullptr,
                                                            nullptr,
                                                            nullptr,
                                                            MenuLayout::OnOffNames[0],
                                                            MenuLayout::ControlsEntry};
} // namespace

// Every row of the settings screen, its bar or widest value, and the buttons stay on the window, clear of
// each other, and above the bars of the game's interface along the bottom edge — on windows of the
// design's shape or wider. (On narrower ones the bars reach past the right edge: their places scale with
// the window's height.)
TEST_P(MenuLayoutFitTest, TheSettingsRowsFitTheWindowWithoutTouching)
{
    const sf::Vector2f size = GetParam().size;
    const MenuLayout layout(size);
    std::vector<Element> elements;
    for (int row = 0; row < MenuLayout::SettingsRows; ++row)
    {
        const std::string label = MenuLayout::SettingsLabels[row];
        elements.push_back(
            {label,
             layout.text(font, label, MenuLayout::SettingsTextSize, 0.f, layout.settingsLabel(row, 1.f))
                 .getGlobalBounds()});
        const sf::Vector2f value = layout.settingsValue(row, 1.f);
        // Only rows that are no bar rows read WidestValues, so its null entries must belong to
        // bars; a new text row needs its widest string there.
        if (MenuLayout::isBarRow(row))
        {
            // The bar counts as 600 by 20 design units centred on the value's anchor: at a scale
            // of 0.5 it starts 150 left of it and 5 above, and measures 300 by 10.
            const float s = layout.scaleY();
            elements.push_back(
                {label + " bar", {value.x - 300.f * s, value.y - 10.f * s, 600.f * s, 20.f * s}});
        }
        else
            elements.push_back({label + " value",
                                layout.text(font, WidestValues[row], MenuLayout::SettingsTextSize, 1.f, value)
                                    .getGlobalBounds()});
    }
    for (const bool apply : {false, true})
        elements.push_back({apply ? "Apply" : "Cancel",
                            layout
                                .text(font, apply ? "Apply" : "Cancel", MenuLayout::SettingsTextSize, 0.5f,
                                      layout.settingsButton(apply, 1.f))
                                .getGlobalBounds()});

    const sf::FloatRect window({0.f, 0.f}, size);
    for (std::size_t i = 0; i < elements.size(); ++i)
    {
        const sf::FloatRect& a = elements[i].bounds;
        // contains() takes in the left and top edges but not the right and bottom ones, so an
        // element flush with the window's right edge fails.
        EXPECT_TRUE(window.contains(a.left, a.top) && window.contains(a.left + a.width, a.top + a.height))
            << elements[i].name << " leaves the window";
        // The bottom tenth is left to the interface: in a window 1080 high the elements must end
        // above 972, in one 720 high above 648.
        EXPECT_LT(a.top + a.height, 0.9f * size.y) << elements[i].name << " reaches the interface's bars";
        for (std::size_t j = i + 1; j < elements.size(); ++j)
            EXPECT_FALSE(a.intersects(elements[j].bounds))
                << elements[i].name << " touches " << elements[j].name;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, MenuLayoutFitTest,
                         ::testing::Values(WindowCase{"FullHd", {1920.f, 1080.f}},
                                           WindowCase{"Hd", {1280.f, 720.f}},
                                           WindowCase{"UltraWide", {2560.f, 1080.f}}),
                         [](const auto& info) { return std::string(info.param.name); });
