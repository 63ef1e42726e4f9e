/*
 * Draws the main or pause menu, the settings and the credits, and handles their clicks in the same
 * pass, since an entry's hit area is known only once its text or sprite is placed. Each draw
 * function lays its entries out from the window size and the shared fade, notes what the mouse
 * touches, and acts after its loop. Only the screen named by m_submenu responds; one fading in or
 * out beside it is merely painted. Settings edits gather in m_pending until Apply or Cancel,
 * except the volumes, which are also set during a drag.
 */
#include "GameScene.hpp"
#include "MenuScene.hpp"

#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/Input.hpp>
#include <kobal/System/InputDevices.hpp>
#include <kobal/System/PausableClock.hpp>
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
// The position in either list is the number clickMainItem() switches on, so both need four
// entries, and reordering one means changing the cases there.
const char* const MainItems[] = {"New game", "Settings", "Credits", "Quit"};
const char* const PauseItems[] = {"Resume", "Settings", "Retire", "Quit"};
// The order is that of the row numbers in drawSettingsMenu() and clickSettingsRow(): 0 and 1 are
// clicked, 2 and 3 are dragged.
const char* const SettingsLabels[] = {"Resolution", "Screen Mode", "Music Volume", "Sound Volume"};
const char* const ScreenModeNames[] = {"Windowed", "Fullscreen", "Full windowed"};
// The hover flags of the two buttons follow those of the four settings rows, 0 to 3, in the same
// array.
constexpr std::size_t CancelFlag = 4;
constexpr std::size_t ApplyFlag = 5;

sf::RenderWindow& window()
{
    // Looked up at every draw: applying the settings may have re-created it.
    return *kb::Window::m_window;
}

bool windowActive()
{
    return kb::Input::devices().hasFocus();
}

void playSound(const char* id, float volume)
{
    if (kb::SoundAsset* sound = kb::AssetManager::getSound(id))
        sound->play(volume);
}

// Opacities above 1 are held at 255, because converting a float beyond the range of Uint8 is
// undefined. There is no lower limit, so callers must not pass a negative value.
sf::Uint8 alphaOf(float opacity)
{
    return static_cast<sf::Uint8>(std::min(opacity * 255.f, 255.f));
}

std::string resolutionText(sf::Vector2u size)
{
    return std::to_string(size.x) + " x " + std::to_string(size.y);
}
} // namespace

void MenuScene::draw()
{

    const float W = m_windowSizeF.x, H = m_windowSizeF.y;
    if (m_pauseMode)
    {
        // The rectangle is 20 pixels larger than the window each way and centred on it, so it
        // reaches 10 pixels past every edge.
        sf::RectangleShape darken({W + 20.f, H + 20.f});
        darken.setFillColor(sf::Color(0, 0, 0, 80));
        darken.setOrigin(darken.getSize() / 2.f);
        darken.setPosition(W / 2.f, H / 2.f);
        window().draw(darken);
    }
    // A submenu being left is still drawn while it is the previous one, so that it can fade out.
    // The settings come before the main menu, so they have already had their turn when a click
    // there opens them, and that click can't also change a row.
    if (m_submenu == Settings || m_previousSubmenu == Settings)
        drawSettingsMenu(m_screenFade);
    drawMainMenu(m_screenFade);
    if (m_submenu == Credits || m_previousSubmenu == Credits)
        drawCredits(m_screenFade);
}

// Returns whether the mouse touches the text, whatever `hoverable` says; that flag only picks the
// colours. `alignX` hangs the text from its left end at 0, its middle at 0.5 and its right end at
// 1. Without a font nothing is drawn and nothing counts as hovered, so the entry can't be clicked.
bool MenuScene::drawMenuItem(const std::string& string, float opacity, float sizeFactor, float alignX,
                             bool hoverable, float x, float y)
{
    if (!m_font)
        return false;
    // On a window 1080 high a factor of 1 gives 75.6, cut to 75 pixels, and the settings' 0.84
    // gives 63.
    sf::Text text(string, *m_font, static_cast<unsigned>(m_windowSizeF.y * 0.07f * sizeFactor));
    const sf::FloatRect bounds = text.getLocalBounds();
    text.setOrigin((bounds.width - bounds.left) * alignX, (bounds.height - bounds.top) * 0.5f);
    const sf::Uint8 alpha = static_cast<sf::Uint8>(opacity * 255.f);

    text.setPosition(x + 1.f, y + 3.f);
    text.setFillColor(sf::Color(20, 13, 7, alpha));
    window().draw(text);

    // The text moves back from its shadow's place before the hit test, so the shadow's offset
    // doesn't shift the area that responds.
    text.setPosition(x, y);
    const bool hovered = text.getGlobalBounds().intersects(m_mouseRect);

    if (hoverable)
        text.setFillColor(hovered ? sf::Color(228, 167, 113, alpha) : sf::Color(245, 236, 228, alpha));
    else
        text.setFillColor(sf::Color(255, 255, 255, alpha));
    window().draw(text);
    return hovered;
}

// Plays the sound only on the draw in which the mouse arrives, by comparing with the flags of the
// draw before. The active menu must therefore copy m_hover to m_previousHover once, before its
// first call here.
void MenuScene::markHover(std::size_t index, bool hovered)
{
    m_hover[index] = hovered;
    if (hovered && !m_previousHover[index] && windowActive())
        playSound("menu_select", 50.f);
}

void MenuScene::drawMainMenu(float fade)
{
    const float W = m_windowSizeF.x, H = m_windowSizeF.y, s = 0.08f * H;
    const bool active = m_submenu == Main;
    // With the settings the logo rises by the same 0.05 of the height as the `top` of
    // drawSettingsMenu(), so the two move together; with the credits it rises further.
    const float rise = (m_submenu == Settings || m_previousSubmenu == Settings) ? 0.05f : 0.08f;
    const sf::Vector2f logo(W / 2.f, 0.28f * H - fade * H * rise);

    m_logoSprite.setPosition(logo);
    window().draw(m_logoSprite);
    m_borderSprite.setPosition(logo);
    sf::RenderStates glow(sf::BlendAdd);
    glow.shader = m_borderShader;
    window().draw(m_borderSprite, glow);

    // The help and the maker's logo fade out as the submenu fades in: a fade of 0.2 leaves them at
    // 255 - 51 = 204.
    const sf::Uint8 beta = static_cast<sf::Uint8>(255 - alphaOf(fade));
    m_helpSprite.setColor(sf::Color(255, 255, 255, beta));
    m_helpSprite.setPosition(logo + sf::Vector2f(-230.f * m_scaleX, 150.f * m_scaleY));
    window().draw(m_helpSprite);

    m_makerLogoSprite.setColor(sf::Color(255, 255, 255, beta));
    // Put back at rest before the hit test on every draw. If the raised place were tested, a mouse
    // at the lower edge would make the logo jump up and down.
    m_makerLogoSprite.setPosition(0.f, H);
    if (active && m_makerLogoSprite.getGlobalBounds().intersects(m_mouseRect))
    {
        m_makerLogoSprite.setPosition(0.f, H - 5.f);
        if (kb::Input::wasMouseButtonPressed(sf::Mouse::Left))
            kb::platform::openUrl(makerPageAddress());
    }
    window().draw(m_makerLogoSprite);

    if (active)
        m_previousHover = m_hover;
    const char* const* items = m_pauseMode ? PauseItems : MainItems;
    int hoveredItem = -1;
    for (int i = 0; i < 4; ++i)
    {
        // The items are right-aligned and one step `s` apart. On a window 1080 high with no fade
        // the logo is at 302.4 and `s` is 86.4, so the first item is at 475.2 and the second at
        // 561.6.
        const bool hovered = drawMenuItem(items[i], 1.f - fade, 1.f, 1.f, true, W / 2.f + 435.f * m_scaleY,
                                          logo.y + 2.f * s + static_cast<float>(i) * s);
        // An inactive menu leaves the hover flags alone, since the settings use the same ones
        // while both are on screen.
        if (!active)
            continue;
        markHover(static_cast<std::size_t>(i), hovered);
        if (hovered)
            hoveredItem = i;
    }

    // The click is used up even when it hits no item.
    if (active && windowActive() && kb::Input::wasMouseButtonPressed(sf::Mouse::Left) && hoveredItem >= 0)
    {
        // Done after the loop, so that all four items are drawn in the same state before the click
        // changes it.
        clickMainItem(hoveredItem);
        playSound("menu_confirm", 80.f);
    }
}

void MenuScene::clickMainItem(int item)
{
    switch (item)
    {
    // Resume or New game. A paused game needs both the pause flag cleared and its clocks resumed,
    // while a new one is started by the game scene.
    case 0:
        SceneManager::overlayActive = false;
        if (m_pauseMode)
        {
            SceneManager::paused = false;
            kb::PausableClock::resumeAll();
        }
        else
            m_gameScene->startGame();
        kb::Input::clear();
        break;
    case 1:
        openSubmenu(Settings);
        break;
    // The one position besides the first whose meaning depends on the mode: Retire ends the game,
    // Credits opens a submenu.
    case 2:
        if (m_pauseMode)
            m_gameScene->endGame();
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
    const float W = m_windowSizeF.x, H = m_windowSizeF.y;
    m_creditsSprite.setColor(sf::Color(255, 255, 255, alphaOf(fade)));
    // Slides up by 0.08 of the height while fading in, from 0.84 to 0.76 of it.
    m_creditsSprite.setPosition(W / 2.f, 0.76f * H + 0.08f * H * (1.f - fade));
    window().draw(m_creditsSprite);
}

void MenuScene::drawSettingsMenu(float fade)
{
    const float W = m_windowSizeF.x, H = m_windowSizeF.y, s = 0.08f * H;
    const bool active = m_submenu == Settings;
    const float top = 0.28f * H - fade * H * 0.05f;
    const float left = W / 2.f - 500.f * m_scaleY, right = W / 2.f + 500.f * m_scaleY;

    if (active)
        m_previousHover = m_hover;
    int hoveredRow = -1;
    for (int row = 0; row < 4; ++row)
    {
        const float y = top + 2.f * s + 0.9f * static_cast<float>(row) * s;
        drawMenuItem(SettingsLabels[row], fade, 0.84f, 0.f, false, left, y);
        bool hovered = false;
        if (row == 0)
        {
            // The windowed and fullscreen sizes are kept apart, so changing the mode back and
            // forth loses neither.
            sf::Vector2u size =
                m_pending.screenMode == 0 ? m_pending.windowResolution : m_pending.fullResolution;
            if (m_pending.screenMode == 2)
            {
                // Full windowed shows the desktop's size without writing it to m_pending.
                const sf::VideoMode desktop = kb::Settings::videoMode(2);
                size = {desktop.width, desktop.height};
            }
            hovered = drawMenuItem(resolutionText(size), fade, 0.84f, 1.f, true, right, y);
        }
        else if (row == 1)
            hovered = drawMenuItem(ScreenModeNames[std::min(m_pending.screenMode, 2u)], fade, 0.84f, 1.f,
                                   true, right, y);
        else
        {
            // A reference, so that the drag below writes straight into m_pending.
            float& volume = row == 2 ? m_pending.musicVolume : m_pending.soundVolume;
            m_volumeSprite.setColor(sf::Color(255, 255, 255, alphaOf(fade)));
            m_volumeSprite.setPosition(right, y);
            const sf::FloatRect bar = m_volumeSprite.getGlobalBounds();
            hovered = bar.intersects(m_mouseRect);
            // Both bars share one sprite and one shader, so the uniforms have to be set again
            // before each bar is drawn.
            if (m_volumeShader)
            {
                m_volumeShader->setUniform("u_progress", volume / 100.f);
                m_volumeShader->setUniform("u_hover", hovered ? 1.f : 0.f);
            }
            window().draw(m_volumeSprite, m_volumeShader);
            if (active && hovered && m_clickArmed && kb::Input::isMouseButtonHeld(sf::Mouse::Left))
            {
                // The mouse's rectangle can touch the bar while its left edge is still outside it,
                // hence the clamp.
                const float v = std::clamp((m_mouseRect.left - bar.left) / bar.width, 0.f, 1.f) * 100.f;
                // Rounds to the nearest step of 2.5: 36.5 gives 14.6 + 0.5 = 15.1, cut to 15, and
                // so 37.5.
                volume = 2.5f * std::trunc(v / 2.5f + 0.5f);
                // Heard at once, while dragging.
                if (row == 2)
                    kb::Settings::setMusicVolume(volume);
                else
                    kb::Settings::setSoundVolume(volume);
            }
        }
        if (!active)
            continue;
        markHover(static_cast<std::size_t>(row), hovered);
        if (hovered)
            hoveredRow = row;
    }

    // 3.96 steps below the first row; the last row is 2.7 below it, which leaves a gap of 1.26
    // steps.
    const float buttonsY = top + 2.f * s + 3.96f * s;
    const bool cancel = drawMenuItem("Cancel", fade, 0.84f, 0.5f, true, W / 2.f - 200.f * m_scaleX, buttonsY);
    const bool apply = drawMenuItem("Apply", fade, 0.84f, 0.5f, true, W / 2.f + 200.f * m_scaleX, buttonsY);
    if (active)
    {
        markHover(CancelFlag, cancel);
        markHover(ApplyFlag, apply);

        // Both buttons are asked, so that both clicks are used up.
        const bool leftClick = kb::Input::wasMouseButtonPressed(sf::Mouse::Left);
        const bool rightClick = kb::Input::wasMouseButtonPressed(sf::Mouse::Right);
        if (leftClick || rightClick)
        {
            if (leftClick && cancel)
            {
                cancelSettings();
                playSound("menu_back", 80.f);
                closeSubmenu();
            }
            else if (leftClick && apply)
            {
                applySettings();
                playSound("menu_confirm", 80.f);
                closeSubmenu();
            }
            // The left button steps forward and the right one back; with both pressed in the same
            // draw the left one wins.
            if (hoveredRow >= 0)
                clickSettingsRow(hoveredRow, leftClick ? 1 : -1);
        }
    }

    if (kb::Input::wasKeyPressed(sf::Keyboard::Space))
        kb::Window::listResolutions(); // writes the list to standard output, for bug reports
}

void MenuScene::clickSettingsRow(int row, int direction)
{
    if (row >= 2)
        return; // the volume bars are dragged
    // Full windowed has no resolution of its own to step through.
    if (row == 0 && m_pending.screenMode != 2)
        stepResolution(direction);
    else if (row == 1)
        m_pending.screenMode =
            static_cast<unsigned>((static_cast<int>(m_pending.screenMode) + direction + 3) % 3);
    playSound(direction > 0 ? "menu_confirm" : "menu_back", 80.f);
}

void MenuScene::stepResolution(int direction)
{
    const std::vector<sf::VideoMode> resolutions = kb::Window::listResolutions();
    if (resolutions.empty())
        return; // a desktop too small for any listed mode keeps what it has
    // Must pick the same field that the resolution row shows for modes 0 and 1; the caller keeps
    // mode 2 out.
    sf::Vector2u& edited = m_pending.screenMode == 1 ? m_pending.fullResolution : m_pending.windowResolution;
    const auto found = std::find_if(resolutions.begin(), resolutions.end(),
                                    [&](const sf::VideoMode& mode)
                                    { return mode.width == edited.x && mode.height == edited.y; });
    // A resolution that is not listed stands just past the end.
    int index = static_cast<int>(found - resolutions.begin()) + direction;
    // Wraps at both ends. With three modes, forward from the last gives 3 and so 0, and back from
    // the first gives -1 and so 2. An unlisted size starts at 3: forward gives 4 and so the first
    // mode, back gives 2, the last.
    const int count = static_cast<int>(resolutions.size());
    if (index >= count)
        index = 0;
    else if (index < 0)
        index = count - 1;
    edited = {resolutions[static_cast<std::size_t>(index)].width,
              resolutions[static_cast<std::size_t>(index)].height};
}
