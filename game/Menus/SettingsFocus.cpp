/*
 * Works out where the settings highlight goes by treating each page as a ring of elements. order
 * builds that ring, shows tests membership, and next steps along it.
 */
#include "Menus/SettingsFocus.hpp"

#include "Menus/MenuLayout.hpp"

#include <algorithm>
#include <vector>

namespace settingsfocus
{
namespace
{
std::vector<int> order(int page)
{
    std::vector<int> elements{MenuLayout::TabsElement};
    for (int row = MenuLayout::firstRowOf(page); row < MenuLayout::endRowOf(page); ++row)
        elements.push_back(row);
    elements.push_back(MenuLayout::CancelElement);
    elements.push_back(MenuLayout::ApplyElement);
    return elements;
}
} // namespace

bool shows(int page, int element)
{
    if (element >= MenuLayout::SettingsRows)
        return element < MenuLayout::SettingsElements;
    return element >= 0 && MenuLayout::pageOf(element) == page;
}

int next(int page, int element, int steps)
{
    const std::vector<int> elements = order(page);
    const int from = shows(page, element) ? element : MenuLayout::firstRowOf(page);
    const int count = static_cast<int>(elements.size());
    const int at = static_cast<int>(std::find(elements.begin(), elements.end(), from) - elements.begin());
    // The second % brings negative steps back into range: with six elements, one step up from 0
    // gives (-1 % 6 + 6) % 6 = 5, the Apply button.
    return elements[static_cast<std::size_t>(((at + steps) % count + count) % count)];
}

int afterPageTurn(int page, int element)
{
    return shows(page, element) ? element : MenuLayout::firstRowOf(page);
}
} // namespace settingsfocus
