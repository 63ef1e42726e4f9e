/*
 * Checks how the keyboard highlight moves through the settings menu, one page at a time. Each
 * parameter gives a page and the order its elements should be visited in, and the test steps
 * next() in both directions and compares whole paths. It then tries each settings row against the
 * page, own or foreign, to see what is shown and where the highlight lands after a page turn.
 */
#include "Menus/SettingsFocus.hpp"
#include "Menus/MenuLayout.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct PageCase
{
    const char* name;
    int page;
    /// The elements down from the tabs, round to them again.
    std::vector<int> walk;
};

class SettingsFocusTest : public ::testing::TestWithParam<PageCase>
{
};

constexpr int Tabs = MenuLayout::TabsElement, Cancel = MenuLayout::CancelElement,
              Apply = MenuLayout::ApplyElement;

// Down walks the tabs, the page's own rows, Cancel and Apply and round; up walks the same way back. A row of
// another page (the highlight left there by a page that turned) walks from the page's first row.
TEST_P(SettingsFocusTest, EachPageWalksItsTabsRowsAndButtonsRoundBothWays)
{
    const PageCase& page = GetParam();
    std::vector<int> down{Tabs}, up{Tabs};
    // Takes one step per entry of walk, so both paths end up one longer than walk because they
    // start on the tabs. Sound has five entries and gives six elements, with Tabs at both ends,
    // which is why the reversed expectation also starts on Tabs.
    for (std::size_t i = 0; i + 1 < page.walk.size() + 1; ++i)
    {
        down.push_back(settingsfocus::next(page.page, down.back(), 1));
        up.push_back(settingsfocus::next(page.page, up.back(), -1));
    }
    std::vector<int> expected{Tabs};
    expected.insert(expected.end(), page.walk.begin(), page.walk.end());
    EXPECT_EQ(down, expected);
    std::vector<int> back(expected.rbegin(), expected.rend());
    EXPECT_EQ(up, back);

    for (int row = 0; row < MenuLayout::SettingsRows; ++row)
    {
        const bool own = MenuLayout::pageOf(row) == page.page;
        EXPECT_EQ(settingsfocus::shows(page.page, row), own) << MenuLayout::SettingsLabels[row];
        EXPECT_EQ(settingsfocus::afterPageTurn(page.page, row), own ? row : page.walk.front())
            << MenuLayout::SettingsLabels[row];
        // A foreign row has to behave as if the highlight stood on the page's first row, so one
        // step down lands on the second element: SoundRow on the sound page, Cancel on the
        // controls page with its single row.
        if (!own)
        {
            EXPECT_EQ(settingsfocus::next(page.page, row, 1),
                      settingsfocus::next(page.page, page.walk.front(), 1));
        }
    }
    for (const int kept : {Tabs, Cancel, Apply})
        EXPECT_EQ(settingsfocus::afterPageTurn(page.page, kept), kept);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, SettingsFocusTest,
    ::testing::Values(
        PageCase{"Video",
                 MenuLayout::VideoPage,
                 {MenuLayout::ResolutionRow, MenuLayout::ScreenModeRow, MenuLayout::VsyncRow,
                  MenuLayout::ScreenEffectsRow, MenuLayout::ReduceFlashesRow, Cancel, Apply, Tabs}},
        PageCase{"Sound",
                 MenuLayout::SoundPage,
                 {MenuLayout::MusicRow, MenuLayout::SoundRow, Cancel, Apply, Tabs}},
        PageCase{"Game",
                 MenuLayout::GamePage,
                 {MenuLayout::ScreenShakeRow, MenuLayout::HintsRow, MenuLayout::RunLineRow,
                  MenuLayout::DifficultyRow, Cancel, Apply, Tabs}},
        PageCase{"Controls", MenuLayout::ControlsPage, {MenuLayout::ControlsRow, Cancel, Apply, Tabs}}),
    [](const auto& info) { return std::string(info.param.name); });
} // namespace
