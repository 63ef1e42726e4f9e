#include "Runs/RunSummary.hpp"
#include "Menus/GameOverMenu.hpp"
#include "Shared/Harm.hpp"

#include <SFML/Graphics/Font.hpp>

#include <gtest/gtest.h>

#include <string>

namespace
{
struct WindowCase
{
    const char* name;
    sf::Vector2f size;
};

class RunSummaryFitTest : public ::testing::TestWithParam<WindowCase>
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(font.loadFromFile("data/fonts/Play-Bold.ttf")); }

    static sf::Font font;
};

sf::Font RunSummaryFitTest::font;

/// Where the GAME OVER picture's caption ends, in window heights: the picture (1400 x 440, drawn at its
/// size on a 1920 pixel wide window) is centred, and its caption's letters end 325 pixels from its top.
constexpr float CaptionBottom = (540.f - 220.f + 325.f) / 1080.f;
} // namespace

// The longest summary there is, the longest cause over it, every figure a new record and the choices under
// it, stays on the window between the picture's caption and the interface's bars, no text touching another.
TEST_P(RunSummaryFitTest, TheLongestSummaryFitsBetweenTheCaptionAndTheBars)
{
    const sf::Vector2f size = GetParam().size;
    RunFigures run;
    run.wave = 99999;
    run.seconds = 99 * 3600 + 59 * 60 + 59;
    run.destroyed = 99999;
    run.bosses = 999;
    std::vector<RunSummary::Piece> pieces =
        RunSummary::layOut(font, std::string("Standard \xc2\xb7 ") + destroyedBy(Harm::LeechBite),
                           RunSummary::linesFor(run, Records::Beaten().set()), size);
    ASSERT_EQ(pieces.size(), 13u) << "the cause, then a label, a figure and a mark on each of the four lines";
    for (const sf::Text& choice : GameOverMenu::layOut(font, size))
        pieces.push_back({RunSummary::Piece::Label, choice});

    const sf::FloatRect window({0.f, 0.f}, size);
    for (std::size_t i = 0; i < pieces.size(); ++i)
    {
        const sf::FloatRect a = pieces[i].text.getGlobalBounds();
        const std::string name = pieces[i].text.getString();
        EXPECT_TRUE(window.contains(a.left, a.top) && window.contains(a.left + a.width, a.top + a.height))
            << name << " leaves the window";
        EXPECT_GT(a.top, CaptionBottom * size.y) << name << " touches the picture's caption";
        EXPECT_LT(a.top + a.height, 0.9f * size.y) << name << " reaches the interface's bars";
        for (std::size_t j = i + 1; j < pieces.size(); ++j)
            EXPECT_FALSE(a.intersects(pieces[j].text.getGlobalBounds()))
                << name << " touches " << std::string(pieces[j].text.getString());
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, RunSummaryFitTest,
                         ::testing::Values(WindowCase{"FullHd", {1920.f, 1080.f}},
                                           WindowCase{"Hd", {1280.f, 720.f}},
                                           WindowCase{"UltraWide", {2560.f, 1080.f}}),
                         [](const auto& info) { return std::string(info.param.name); });
