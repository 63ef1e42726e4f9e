#include "Menus/MenuLayout.hpp"
#include "Menus/Help/HelpPanel.hpp"
#include "Runs/RunTally.hpp"
#include "Runs/RunText.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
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
                                                            MenuLayout::OnOffNames[0],
                                                            MenuLayout::OnOffNames[0],
                                                            "Standard",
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
        if (MenuLayout::isBarRow(row))
        {
            const float s = layout.scaleY();
            const sf::Vector2f bar = layout.settingsBar(font, row, 1.f);
            elements.push_back({label + " bar", {bar.x - 300.f * s, bar.y - 10.f * s, 600.f * s, 20.f * s}});
            // On its label's line: the middles of the label's capitals and of the bar are level.
            const sf::FloatRect text =
                layout.text(font, label, MenuLayout::SettingsTextSize, 0.f, layout.settingsLabel(row, 1.f))
                    .getGlobalBounds();
            EXPECT_NEAR(bar.y, text.top + text.height / 2.f, 2.f * s) << label << " bar";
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
        EXPECT_TRUE(window.contains(a.left, a.top) && window.contains(a.left + a.width, a.top + a.height))
            << elements[i].name << " leaves the window";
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

// The line of the best run, as long as it gets, stays on the window under the items, clear of them, of the
// controls panel, of the maker's logo in the corner and of the interface's bars along the bottom edge.
TEST_P(MenuLayoutFitTest, TheBestRunLineFitsUnderTheItemsClearOfThePanelAndTheLogo)
{
    const sf::Vector2f size = GetParam().size;
    const MenuLayout layout(size);
    RunFigures longest;
    longest.wave = 9999;
    longest.seconds = 99 * 3600 + 59 * 60 + 59;
    longest.destroyed = 99999;
    longest.bosses = 99;
    const sf::FloatRect line = layout
                                   .text(font, runtext::bestLine(longest), MenuLayout::BestRunTextSize, 1.f,
                                         layout.bestRun(0.f, false))
                                   .getGlobalBounds();

    const sf::FloatRect window({0.f, 0.f}, size);
    EXPECT_TRUE(window.contains(line.left, line.top) &&
                window.contains(line.left + line.width, line.top + line.height));
    EXPECT_LT(line.top + line.height, 0.9f * size.y) << "reaches the interface's bars";
    for (int item = 0; item < MenuLayout::ItemCount; ++item)
        EXPECT_FALSE(line.intersects(layout
                                         .text(font, MenuLayout::MainItems[item], MenuLayout::MainTextSize,
                                               1.f, layout.mainItem(item, 0.f, false))
                                         .getGlobalBounds()))
            << MenuLayout::MainItems[item];

    // The panel as designed, its room for longer caps and its shadow included; it hangs from its top centre.
    const float s = layout.scaleY();
    const sf::Vector2f panelTop = layout.helpPanel(0.f, false);
    const sf::FloatRect panel(panelTop.x - HelpPanel::AnchorX * s, panelTop.y, HelpPanel::Width * s,
                              HelpPanel::Height * s);
    EXPECT_FALSE(line.intersects(panel)) << "touches the controls panel";

    sf::Image logo;
    ASSERT_TRUE(logo.loadFromFile("data/quillan.png"));
    const float logoScale = 0.75f * s; // drawn from (-15, 100) of the picture at the bottom-left corner
    const sf::FloatRect maker(15.f * logoScale, size.y - 100.f * logoScale,
                              static_cast<float>(logo.getSize().x) * logoScale,
                              static_cast<float>(logo.getSize().y) * logoScale);
    EXPECT_FALSE(line.intersects(maker)) << "touches the maker's logo";
}

namespace
{
// A text stands on the same baseline whatever its letters: the descenders of "Apply" do not lift it above
// "Cancel" beside it, nor "Quit" above "Settings".
TEST_P(MenuLayoutFitTest, TextsOfOneLineShareABaselineWhateverTheirLetters)
{
    const MenuLayout layout(GetParam().size);
    const auto capitalTop = [&](const std::string& string)
    {
        return layout.text(font, string, MenuLayout::SettingsTextSize, 0.5f, {500.f, 300.f})
            .getGlobalBounds()
            .top;
    };
    EXPECT_NEAR(capitalTop("Apply"), capitalTop("Cancel"), 1.5f);
    EXPECT_NEAR(capitalTop("Quit"), capitalTop("New game"), 1.5f);
}
} // namespace

// The credits' picture, as far as its text goes, and the Back item under it stay on the window, under the
// logo as the credits raise it and above the interface's console along the bottom edge.
TEST_P(MenuLayoutFitTest, TheCreditsAndTheirBackItemStandBetweenTheLogoAndTheConsole)
{
    const sf::Vector2f size = GetParam().size;
    const MenuLayout layout(size);
    sf::Image picture;
    ASSERT_TRUE(picture.loadFromFile("data/credits.png"));
    // The rows that hold anything, of the picture drawn round its middle.
    unsigned firstRow = picture.getSize().y, lastRow = 0, firstColumn = picture.getSize().x, lastColumn = 0;
    for (unsigned y = 0; y < picture.getSize().y; ++y)
        for (unsigned x = 0; x < picture.getSize().x; x += 2)
            if (picture.getPixel(x, y).a > 40)
            {
                firstRow = std::min(firstRow, y);
                lastRow = std::max(lastRow, y);
                firstColumn = std::min(firstColumn, x);
                lastColumn = std::max(lastColumn, x);
            }
    const float s = layout.creditsScale();
    const float middle = static_cast<float>(picture.getSize().y) / 2.f;
    const float textTop = layout.credits(1.f).y + (static_cast<float>(firstRow) - middle) * s;
    const float textBottom = layout.credits(1.f).y + (static_cast<float>(lastRow) - middle) * s;
    const float textWidth = static_cast<float>(lastColumn - firstColumn) * s;
    const sf::FloatRect back =
        layout
            .text(font, MenuLayout::CreditsBack, MenuLayout::SettingsTextSize, 0.5f, layout.creditsBack(1.f))
            .getGlobalBounds();

    // The logo's letters end 40 rows under its middle, in its picture drawn at the window's height.
    const float logoBottom = layout.logo(1.f, false).y + 40.f * layout.scaleY();
    EXPECT_GT(textTop, logoBottom) << "the credits reach the logo";
    EXPECT_LE(textWidth, size.x);
    EXPECT_GT(back.top, textBottom) << "Back stands in the credits' text";
    EXPECT_LT(back.top + back.height, 0.9f * size.y) << "Back reaches the interface's console";
}
