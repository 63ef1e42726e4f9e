#include "Menus/MenuScene.hpp"

#include "Menus/GameFlow.hpp"
#include "Menus/MenuControls.hpp"

#include <kobal/System/Input.hpp>

#include <algorithm>

// The menus with a gamepad: a highlight walks the elements of each screen in order.

namespace
{
constexpr int SettingsElements = MenuLayout::SettingsElements;
constexpr int CancelElement = MenuLayout::CancelElement;
constexpr int ApplyElement = MenuLayout::ApplyElement;

} // namespace

void MenuScene::navigateWithPad()
{
    const int vertical = menucontrols::padVertical();
    const int horizontal = menucontrols::padHorizontal();
    const bool confirm = menucontrols::padConfirmPressed();
    const bool back = menucontrols::padBackPressed();
    const bool start = menucontrols::padStartPressed();
    switch (m_submenu)
    {
    case Settings:
        navigateSettings(vertical, horizontal, confirm, back);
        break;
    case Credits:
        if (confirm || back)
            closeSubmenu();
        break;
    case Controls:
        if (m_controls.navigate(vertical, horizontal, confirm, back, padPoints()) ==
            ControlsScreen::Request::Leave)
            closeControls();
        break;
    default:
        navigateMain(vertical, confirm, back, start);
        break;
    }
}

void MenuScene::moveFocus(int vertical, int count)
{
    // The first touch shows where the highlight is; the next ones move it, wrapping at the ends.
    if (padPoints())
        m_focus = (m_focus + vertical + count) % count;
    kb::Input::setPointer(kb::Input::Pointer::Gamepad);
}

void MenuScene::navigateMain(int vertical, bool confirm, bool back, bool start)
{
    if (vertical != 0)
        moveFocus(vertical, MenuLayout::ItemCount);
    // Back and Start resume a paused game; on the main menu back does not quit: "Quit" does that.
    if ((back || start) && m_pauseMode && m_game->isPlaying())
    {
        m_game->resumeGame();
        return;
    }
    if (!confirm)
        return;
    if (!padPoints())
    {
        moveFocus(0, MenuLayout::ItemCount);
        return;
    }
    clickMainItem(m_focus);
    playSound("menu_confirm", 80.f);
}

void MenuScene::navigateSettings(int vertical, int horizontal, bool confirm, bool back)
{
    if (back)
    {
        cancelSettings();
        playSound("menu_back", 80.f);
        closeSubmenu();
        return;
    }
    if (vertical != 0)
        moveFocus(vertical, SettingsElements);
    if ((horizontal != 0 || confirm) && !padPoints())
    {
        moveFocus(0, SettingsElements);
        return;
    }
    const bool onRow = m_focus < MenuLayout::SettingsRows;
    // Left and right change a row's value; the controls entry only opens.
    if (horizontal != 0 && onRow && MenuLayout::isBarRow(m_focus))
        stepBar(m_focus, horizontal);
    else if (horizontal != 0 && onRow && m_focus != MenuLayout::ControlsRow)
        clickSettingsRow(m_focus, horizontal);
    if (!confirm)
        return;
    if (onRow)
        clickSettingsRow(m_focus, 1);
    else if (m_focus == CancelElement)
    {
        cancelSettings();
        playSound("menu_back", 80.f);
        closeSubmenu();
    }
    else if (m_focus == ApplyElement)
    {
        applySettings();
        playSound("menu_confirm", 80.f);
        closeSubmenu();
    }
}

void MenuScene::stepBar(int row, int direction)
{
    setBarValue(row, std::clamp(barValue(row) + barStep(row) * static_cast<float>(direction), 0.f, 100.f));
    playSound("menu_select", 50.f);
}
