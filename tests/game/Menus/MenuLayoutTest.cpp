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

// The widest value each text row can show; none for the bars, whose numbers are MenuLayout::WidestBarNumbers.
const char* const WidestValues[MenuLayout::SettingsRows] = {"1920 x 1080",
                                                            MenuLayout::ScreenModeNames[2],
                                                            MenuLayout::OnOffNames[0],
                                                            MenuLayout::OnOffNames[0],
                                                            MenuLayout::OnOffNames[0],
                                                            nullptr,
                                                            nullptr,
                                                            nullptr,
                                                            MenuLayout::OnOffNames[0],
                                                            MenuLayout::OnOffNames[0],
                                                            "Standard",
                                                            MenuLayout::ControlsEntry};

sf::FloatRect unite(const sf::FloatRect& a, const sf::FloatRect& b)
{
    const float left = std::min(a.left, b.left), top = std::min(a.top, b.top);
    return {left, top, std::max(a.left + a.width, b.left + b.width) - left,
            std::max(a.top + a.height, b.top + b.height) - top};
}
} // namespace

// On every page of the settings screen, the tabs, each row's label and its widest value or its bar (with
// the knob at either end) and widest number, and the buttons stay on the window, clear of each other and
// above the bars of the game's interface along the bottom edge; each bar and its knob sit on the middle of
// the label's capitals.
TEST_P(MenuLayoutFitTest, EverySettingsPageFitsTheWindowWithoutTouching)
{
    const sf::Vector2f size = GetParam().size;
    const MenuLayout layout(size);
    const float s = layout.scaleY();
    for (int page = 0; page < MenuLayout::SettingsPages; ++page)
    {
        std::vector<Element> elements;
        const auto textOf =
            [&](const std::string& string, float sizeFactor, float alignX, sf::Vector2f anchor)
        { return layout.text(font, string, sizeFactor, alignX, anchor).getGlobalBounds(); };
        for (int tab = 0; tab < MenuLayout::SettingsPages; ++tab)
            elements.push_back({std::string("tab ") + MenuLayout::SettingsPageNames[tab],
                                textOf(MenuLayout::SettingsPageNames[tab], MenuLayout::SettingsTabTextSize,
                                       0.5f, layout.settingsTab(tab, 1.f))});
        const sf::FloatRect tabLine = layout.settingsTabLine(font, 1.f);
        for (int row = MenuLayout::firstRowOf(page); row < MenuLayout::endRowOf(page); ++row)
        {
            const std::string label = MenuLayout::SettingsLabels[row];
            const sf::FloatRect labelBounds =
                textOf(label, MenuLayout::SettingsTextSize, 0.f, layout.settingsLabel(row, 1.f));
            elements.push_back({label, labelBounds});
            EXPECT_GT(labelBounds.top, tabLine.top + tabLine.height) << label << " is under the tabs' line";
            const sf::Vector2f value = layout.settingsValue(row, 1.f);
            if (!MenuLayout::isBarRow(row))
            {
                elements.push_back(
                    {label + " value", textOf(WidestValues[row], MenuLayout::SettingsTextSize, 1.f, value)});
                continue;
            }
            const sf::FloatRect bar = layout.settingsBar(font, row, 1.f);
            const sf::FloatRect empty = layout.settingsKnob(bar, 0.f);
            const sf::FloatRect full = layout.settingsKnob(bar, 1.f);
            elements.push_back({label + " bar", unite(bar, unite(empty, full))});
            const float capitals = labelBounds.top + labelBounds.height / 2.f;
            EXPECT_NEAR(bar.top + bar.height / 2.f, capitals, 2.f * s) << label << " bar";
            EXPECT_NEAR(empty.top + empty.height / 2.f, capitals, 2.f * s) << label << " knob";
            EXPECT_GT(full.left, empty.left + 0.9f * bar.width) << label << ": the knob travels the bar";
            EXPECT_GE(empty.width, 8.f) << label << ": the knob shows";
            for (const char* number : MenuLayout::WidestBarNumbers)
                elements.push_back(
                    {label + " number " + number, textOf(number, MenuLayout::SettingsTextSize, 1.f, value)});
        }
        for (const bool apply : {false, true})
            elements.push_back(
                {apply ? "Apply" : "Cancel", textOf(apply ? "Apply" : "Cancel", MenuLayout::SettingsTextSize,
                                                    0.5f, layout.settingsButton(apply, 1.f))});

        const std::string where = std::string(" on page ") + MenuLayout::SettingsPageNames[page];
        const sf::FloatRect window({0.f, 0.f}, size);
        for (std::size_t i = 0; i < elements.size(); ++i)
        {
            const sf::FloatRect& a = elements[i].bounds;
            EXPECT_TRUE(window.contains(a.left, a.top) && window.contains(a.left + a.width, a.top + a.height))
                << elements[i].name << " leaves the window" << where;
            EXPECT_LT(a.top + a.height, 0.9f * size.y) << elements[i].name << " reaches the interface's bars";
            for (std::size_t j = i + 1; j < elements.size(); ++j)
            {
                const bool numbers = elements[i].name.find(" number ") != std::string::npos &&
                                     elements[j].name.find(" number ") != std::string::npos &&
                                     elements[i].name.substr(0, elements[i].name.find(" number ")) ==
                                         elements[j].name.substr(0, elements[j].name.find(" number "));
                // A row's two widest numbers are one place, shown one at a time.
                if (!numbers)
                {
                    EXPECT_FALSE(a.intersects(elements[j].bounds))
                        << elements[i].name << " touches " << elements[j].name << where;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, MenuLayoutFitTest,
                         ::testing::Values(WindowCase{"Xga", {1024.f, 768.f}},
                                           WindowCase{"Hd", {1280.f, 720.f}},
                                           WindowCase{"FullHd", {1920.f, 1080.f}},
                                           WindowCase{"Qhd", {2560.f, 1440.f}},
                                           WindowCase{"FourByThreeLarge", {1600.f, 1200.f}},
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
