/*
 * Draws the menu screens over the game and takes the mouse clicks on them in the same pass, so
 * what is lit, sounded and clicked is judged from the bounds just drawn. draw() goes through the
 * screens back to front, and m_screenFade blends the main screen with a submenu, one fading out as
 * the other fades in. The screens share m_hover, m_previousHover and m_focus, so just the active
 * one, named by m_submenu, may update the flags or act on a click. Settings edits go to m_pending,
 * and Cancel and Apply hand over to cancelSettings() and applySettings() before the submenu
 * closes.
 */
#include "Menus/MenuScene.hpp"

#include "Menus/GameFlow.hpp"
#include "Menus/MenuControls.hpp"
#include "Runs/Records.hpp"
#include "Runs/RunText.hpp"
#include "Ui/MenuStyle.hpp"

#include <kobal/System/Gamepad.hpp>
#include <kobal/System/Input.hpp>
#include <kobal/System/InputDevices.hpp>
#include <kobal/System/Platform.hpp>
#include <kobal/System/SceneManager.hpp>
#include <kobal/System/Settings.hpp>
#include <kobal/System/Window.hpp>

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Text.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

// The menu's screens: drawing, hovering and clicking.

using kb::SceneManager;

namespace
{
// Cancel and Apply each use one number both as hover flag and as focus element, so the row
// numbers, which count from 0, must stay clear of them.
constexpr std::size_t CancelFlag = MenuLayout::CancelElement;
constexpr std::size_t ApplyFlag = MenuLayout::ApplyElement;

sf::RenderWindow& window()
{
    // Looked up at every draw: applying the settings may have re-created it.
    return *kb::Window::m_window;
}

// Hover sounds and clicks on the main items wait on this, so that neither happens while the player
// is in another window.
bool windowActive()
{
    return kb::Input::devices().hasFocus();
}

// The cap keeps an opacity above 1 from passing 255, which would not fit the byte. The fraction is
// dropped: 0.5 gives 127.5, so 127.
sf::Uint8 alphaOf(float opacity)
{
    return static_cast<sf::Uint8>(std::min(opacity * 255.f, 255.f));
}

std::string resolutionText(sf::Vector2u size)
{
    return std::to_string(size.x) + " x " + std::to_string(size.y);
}
} // namespace

// Two screens are visible during a fade, so the order of the calls decides which lies on top.
// Testing m_previousSubmenu as well keeps the screen being left drawn until its fade is over.
void MenuScene::draw()
{

    const float W = m_windowSizeF.x, H = m_windowSizeF.y;
    if (m_pauseMode)
    {
        // Centred and 20 pixels larger than the window, so the dimming reaches 10 pixels past each
        // edge.
        sf::RectangleShape darken({W + 20.f, H + 20.f});
        darken.setFillColor(sf::Color(0, 0, 0, 80));
        darken.setOrigin(darken.getSize() / 2.f);
        darken.setPosition(W / 2.f, H / 2.f);
        window().draw(darken);
    }
    // The settings give way to the controls screen opened from them. While a control is waited for
    // they are not drawn at all: their Space key must not take the press it waits for.
    if ((m_submenu == Settings || m_previousSubmenu == Settings) && !m_controls.waiting())
        drawSettingsMenu(m_screenFade);
    drawMainMenu(m_screenFade);
    if (m_submenu == Credits || m_previousSubmenu == Credits)
        drawCredits(m_screenFade);
    if (m_submenu == Controls || m_previousSubmenu == Controls)
        drawControls();
}

void MenuScene::drawControls()
{
    if (!m_font)
        return;
    // The controls screen does not close itself: it is told who points and whether it is the
    // active screen, and its Leave request is carried out here.
    const MenuPointer pointer{m_mouseRect, padPoints(), windowActive()};
    if (m_controls.draw(window(), *m_font, controlsLayout(), pointer, m_submenu == Controls) ==
        ControlsScreen::Request::Leave)
        closeControls();
}

void MenuScene::playSound(const char* id, float volume)
{
    menustyle::playSound(id, volume);
}

// The connection is tested too, so that pulling out the gamepad gives the highlight back to the
// mouse even if the pad was the last to point.
bool MenuScene::padPoints() const
{
    return kb::Input::pointer() == kb::Input::Pointer::Gamepad && kb::Gamepad::connected();
}

// While the pad points, the mouse position is ignored and the focus alone decides. An element of
// -1 can then never be hovered, which is how callers keep the pad's highlight off a screen that is
// fading out.
bool MenuScene::hoveredAt(const sf::FloatRect& bounds, int element) const
{
    if (padPoints())
        return element >= 0 && element == m_focus;
    return bounds.intersects(m_mouseRect);
}

// The text is laid out first, because its bounds decide the hover and the hover decides how it is
// drawn. Without a font nothing is drawn and nothing counts as hovered, so it cannot be clicked
// either.
bool MenuScene::drawMenuItem(const std::string& string, float opacity, float sizeFactor, float alignX,
                             bool hoverable, sf::Vector2f anchor, int element)
{
    if (!m_font)
        return false;
    const sf::Text text = m_layout.text(*m_font, string, sizeFactor, alignX, anchor);
    const bool hovered = hoveredAt(text.getGlobalBounds(), element);
    menustyle::drawText(window(), text, opacity, hoverable, hovered);
    return hovered;
}

// The sound plays on the change from not hovered to hovered, not on each frame. That needs
// m_previousHover to have been copied from m_hover earlier in the frame, before the first call.
// The index must be below MenuLayout::SettingsHoverFlags, as the bitset's operator[] does not
// check it.
void MenuScene::markHover(std::size_t index, bool hovered)
{
    m_hover[index] = hovered;
    if (hovered && !m_previousHover[index] && windowActive())
        playSound("menu_select", 50.f);
}

// Runs in submenus too, as the logo stays in view there while the items, the help panel and the
// maker's logo fade with 1 - fade. Hover flags and clicks are handled just while this is the
// active screen.
void MenuScene::drawMainMenu(float fade)
{
    const float H = m_windowSizeF.y;
    const bool active = m_submenu == Main;
    // The controls screen is a page of the settings: the logo stays where the settings put it.
    const bool settingsShown = m_submenu == Settings || m_previousSubmenu == Settings ||
                               m_submenu == Controls || m_previousSubmenu == Controls;
    const sf::Vector2f logo = m_layout.logo(fade, settingsShown);

    m_logoSprite.setPosition(logo);
    window().draw(m_logoSprite);
    m_borderSprite.setPosition(logo);
    // Additive blending lets the border brighten the logo already drawn beneath it, so it must
    // come second.
    sf::RenderStates glow(sf::BlendAdd);
    glow.shader = m_borderShader;
    window().draw(m_borderSprite, glow);

    // The opposite of the submenu's opacity: a fade of 0.25 gives alphaOf 63, so 192 here.
    const sf::Uint8 beta = static_cast<sf::Uint8>(255 - alphaOf(fade));
    m_helpPanel.draw(window(), m_layout.helpPanel(fade, settingsShown), m_layout.scaleY(), beta);

    m_makerLogoSprite.setColor(sf::Color(255, 255, 255, beta));
    m_makerLogoSprite.setPosition(0.f, H);
    // The bounds are tested at the resting position, before the lift of 5 pixels; testing the
    // lifted logo would make it flicker with the mouse at its lower edge. The mouse is tested
    // directly, so this logo has no place in the pad's focus order. Its click is taken before the
    // items below ask for one.
    if (active && m_makerLogoSprite.getGlobalBounds().intersects(m_mouseRect))
    {
        m_makerLogoSprite.setPosition(0.f, H - 5.f);
        if (menucontrols::clickPressed())
            kb::platform::openUrl(makerPageAddress());
    }
    window().draw(m_makerLogoSprite);

    // Done by the active screen alone: a second copy in the same frame would overwrite the old
    // flags with the new ones and lose the change that markHover() listens for.
    if (active)
        m_previousHover = m_hover;
    const char* const* items = m_pauseMode ? MenuLayout::PauseItems : MenuLayout::MainItems;
    int hoveredItem = -1;
    for (int i = 0; i < MenuLayout::ItemCount; ++i)
    {
        // While a submenu is shown the items pass -1, since m_focus then counts that submenu's
        // elements and would light the wrong item here.
        const bool hovered = drawMenuItem(items[i], 1.f - fade, MenuLayout::MainTextSize, 1.f, true,
                                          m_layout.mainItem(i, fade, settingsShown), active ? i : -1);
        if (!active)
            continue;
        markHover(static_cast<std::size_t>(i), hovered);
        if (hovered)
            hoveredItem = i;
    }

    drawBestRun(fade, settingsShown);

    // The click is used up even when it hits no item.
    if (active && windowActive() && menucontrols::clickPressed() && hoveredItem >= 0)
    {
        clickMainItem(hoveredItem);
        playSound("menu_confirm", 80.f);
    }
}

// An empty line draws nothing. A missing font also empties it, so the code past the early return
// can rely on m_font being set.
void MenuScene::drawBestRun(float fade, bool settingsShown)
{
    // The pause menu is about the game under way, whose run the records do not hold yet.
    m_bestRunLine = m_pauseMode || !m_font ? "" : runtext::bestLine(m_game->records().best());
    if (m_bestRunLine.empty())
        return;
    const sf::Text text = m_layout.text(*m_font, m_bestRunLine, MenuLayout::BestRunTextSize, 1.f,
                                        m_layout.bestRun(fade, settingsShown));
    menustyle::drawText(window(), text, 1.f - fade, true, false, {1.f, 2.f});
}

// The numbers follow the order of MenuLayout::MainItems and PauseItems, so reordering either list
// means changing the cases here. Items 0 and 2 act differently in a paused game; an item past 2
// ends the program's main loop.
void MenuScene::clickMainItem(int item)
{
    switch (item)
    {
    case 0:
        if (m_pauseMode)
            m_game->resumeGame();
        else
            m_game->startGame();
        break;
    case 1:
        openSubmenu(Settings);
        break;
    case 2:
        if (m_pauseMode)
            m_game->returnToMenu();
        else
            openSubmenu(Credits);
        break;
    default:
        SceneManager::running = false;
        break;
    }
}

void MenuScene::drawCredits(float fade)
{
    m_creditsSprite.setColor(sf::Color(255, 255, 255, alphaOf(fade)));
    m_creditsSprite.setPosition(m_layout.credits(fade));
    window().draw(m_creditsSprite);
}

// The opacity is the product of two fades: with the settings fully shown and the controls screen a
// quarter in, it is 1 * (1 - 0.25) = 0.75. Clicks are taken after the rows and both buttons are
// drawn, once it is known what is hovered.
void MenuScene::drawSettingsMenu(float fade)
{
    const bool active = m_submenu == Settings;
    // The settings give way to the controls screen they open.
    const float opacity = fade * (1.f - m_controls.fade());
    if (active)
        m_previousHover = m_hover;
    int hoveredRow = -1;
    for (int row = 0; row < MenuLayout::SettingsRows; ++row)
    {
        // The mouse hovers the values; the gamepad's highlight lights the whole row, its label too.
        const bool labelLit = active && padPoints() && m_focus == row;
        // A label is no mouse target: it passes its row as element just when the pad's focus is on
        // it, and is otherwise drawn as not hoverable.
        drawMenuItem(MenuLayout::SettingsLabels[row], opacity, MenuLayout::SettingsTextSize, 0.f, labelLit,
                     m_layout.settingsLabel(row, fade), labelLit ? row : -1);
        const bool hovered =
            MenuLayout::isBarRow(row)
                ? drawBar(row, fade, opacity, active)
                : drawMenuItem(settingsValueText(row), opacity, MenuLayout::SettingsTextSize, 1.f, true,
                               m_layout.settingsValue(row, fade), active ? row : -1);
        if (!active)
            continue;
        markHover(static_cast<std::size_t>(row), hovered);
        if (hovered)
            hoveredRow = row;
    }

    const bool cancel =
        drawMenuItem("Cancel", opacity, MenuLayout::SettingsTextSize, 0.5f, true,
                     m_layout.settingsButton(false, fade), active ? static_cast<int>(CancelFlag) : -1);
    const bool apply =
        drawMenuItem("Apply", opacity, MenuLayout::SettingsTextSize, 0.5f, true,
                     m_layout.settingsButton(true, fade), active ? static_cast<int>(ApplyFlag) : -1);
    if (active)
        takeSettingsClicks(cancel, apply, hoveredRow);

    if (menucontrols::listResolutionsPressed())
        kb::Window::listResolutions(); // writes the list to standard output, for bug reports
}

// Reads the pending settings, so an edit shows before it is applied. A row not named in the switch
// gets the resolution text; the bar rows are drawn by drawBar() instead.
std::string MenuScene::settingsValueText(int row) const
{
    switch (row)
    {
    case MenuLayout::ScreenModeRow:
        return MenuLayout::ScreenModeNames[std::min(m_pending.screenMode, 2u)];
    case MenuLayout::ReduceFlashesRow:
        return MenuLayout::OnOffNames[m_pending.reduceFlashes ? 1 : 0];
    case MenuLayout::ControlsRow:
        return MenuLayout::ControlsEntry;
    default:
        break;
    }
    if (m_pending.screenMode == 2)
    {
        // In mode 2 the resolution is not the player's choice, so the desktop's own size is shown
        // and both stored resolutions are left alone.
        const sf::VideoMode desktop = kb::Settings::videoMode(2);
        return resolutionText({desktop.width, desktop.height});
    }
    return resolutionText(m_pending.screenMode == 0 ? m_pending.windowResolution : m_pending.fullResolution);
}

float& MenuScene::barValue(int row)
{
    if (row == MenuLayout::MusicRow)
        return m_pending.musicVolume;
    return row == MenuLayout::SoundRow ? m_pending.soundVolume : m_pending.screenShake;
}

// In the bar's units of 0 to 100: the shake has 20 steps, the volumes 40.
float MenuScene::barStep(int row)
{
    return row == MenuLayout::ScreenShakeRow ? 5.f : 2.5f;
}

// Changes the pending value through the reference from barValue(). A volume also goes to
// kb::Settings at once, ahead of Apply.
void MenuScene::setBarValue(int row, float value)
{
    barValue(row) = value;
    // Heard at once; the shake shows only in a game, once applied.
    if (row == MenuLayout::MusicRow)
        kb::Settings::setMusicVolume(value);
    else if (row == MenuLayout::SoundRow)
        kb::Settings::setSoundVolume(value);
}

// One sprite and one shader serve all the bars, so position, colour and uniforms must be set again
// before each draw. A drag changes the value after the bar is drawn, so it shows from the next
// frame. m_clickArmed keeps the click that opened the screen from moving a bar under the mouse.
bool MenuScene::drawBar(int row, float fade, float opacity, bool active)
{
    const float value = barValue(row);
    m_volumeSprite.setColor(sf::Color(255, 255, 255, alphaOf(opacity)));
    m_volumeSprite.setPosition(m_layout.settingsValue(row, fade));
    const sf::FloatRect bar = m_volumeSprite.getGlobalBounds();
    const bool hovered = hoveredAt(bar, active ? row : -1);
    if (m_volumeShader)
    {
        m_volumeShader->setUniform("u_progress", value / 100.f);
        m_volumeShader->setUniform("u_hover", hovered ? 1.f : 0.f);
    }
    window().draw(m_volumeSprite, m_volumeShader);
    if (active && hovered && m_clickArmed && menucontrols::clickHeld())
    {
        // The mouse's place along the bar becomes 0 to 100 and is rounded to the nearest step: at
        // 37 percent a volume takes trunc(14.8 + 0.5) = 15 steps of 2.5, so 37.5, while the shake
        // takes 7 steps of 5, so 35.
        const float v = std::clamp((m_mouseRect.left - bar.left) / bar.width, 0.f, 1.f) * 100.f;
        const float step = barStep(row);
        setBarValue(row, step * std::trunc(v / step + 0.5f));
    }
    return hovered;
}

// Marks the two buttons, then acts on what the drawing found hovered. When both mouse buttons were
// pressed the left one wins, and a right click on Cancel or Apply does nothing.
void MenuScene::takeSettingsClicks(bool cancelHovered, bool applyHovered, int hoveredRow)
{
    markHover(CancelFlag, cancelHovered);
    markHover(ApplyFlag, applyHovered);

    // Both buttons are asked, so that both clicks are used up.
    const bool leftClick = menucontrols::clickPressed();
    const bool rightClick = menucontrols::backClickPressed();
    if (!leftClick && !rightClick)
        return;
    if (leftClick && cancelHovered)
    {
        cancelSettings();
        playSound("menu_back", 80.f);
        closeSubmenu();
    }
    else if (leftClick && applyHovered)
    {
        applySettings();
        playSound("menu_confirm", 80.f);
        closeSubmenu();
    }
    if (hoveredRow >= 0)
        clickSettingsRow(hoveredRow, leftClick ? 1 : -1);
}

// The direction is 1 for a left click and -1 for a right one. Adding 3 before the remainder keeps
// the screen mode from going negative: mode 0 stepped back gives (0 - 1 + 3) % 3 = 2. Reduce
// flashes has two states, so either click toggles it.
void MenuScene::clickSettingsRow(int row, int direction)
{
    if (MenuLayout::isBarRow(row))
        return; // the bars are dragged
    if (row == MenuLayout::ControlsRow)
    {
        // An entry, like the main screen's items: it opens on a left click only.
        if (direction > 0)
        {
            openSubmenu(Controls);
            playSound("menu_confirm", 80.f);
        }
        return;
    }
    if (row == MenuLayout::ResolutionRow && m_pending.screenMode != 2)
        stepResolution(direction);
    else if (row == MenuLayout::ScreenModeRow)
        m_pending.screenMode =
            static_cast<unsigned>((static_cast<int>(m_pending.screenMode) + direction + 3) % 3);
    else if (row == MenuLayout::ReduceFlashesRow)
        m_pending.reduceFlashes = !m_pending.reduceFlashes;
    playSound(direction > 0 ? "menu_confirm" : "menu_back", 80.f);
}

// Steps the resolution of the pending mode, windowed or full screen, leaving the other one as it
// was.
void MenuScene::stepResolution(int direction)
{
    const std::vector<sf::VideoMode> resolutions = kb::Window::listResolutions();
    if (resolutions.empty())
        return; // a desktop too small for any listed mode keeps what it has
    sf::Vector2u& edited = m_pending.screenMode == 1 ? m_pending.fullResolution : m_pending.windowResolution;
    const auto found = std::find_if(resolutions.begin(), resolutions.end(),
                                    [&](const sf::VideoMode& mode)
                                    { return mode.width == edited.x && mode.height == edited.y; });
    // A resolution that is not listed stands just past the end.
    int index = static_cast<int>(found - resolutions.begin()) + direction;
    const int count = static_cast<int>(resolutions.size());
    // Wraps round both ends. A resolution that is not listed starts at count, so a step forward
    // lands on the first entry and a step back on the last.
    if (index >= count)
        index = 0;
    else if (index < 0)
        index = count - 1;
    edited = {resolutions[static_cast<std::size_t>(index)].width,
              resolutions[static_cast<std::size_t>(index)].height};
}
