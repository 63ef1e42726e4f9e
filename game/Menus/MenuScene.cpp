#include "Menus/MenuScene.hpp"

#include "Menus/GameFlow.hpp"
#include "Menus/MenuControls.hpp"
#include "Ui/MenuStyle.hpp"

#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/Camera.hpp>
#include <kobal/System/Gamepad.hpp>
#include <kobal/System/Input.hpp>
#include <kobal/System/InputDevices.hpp>
#include <kobal/System/SceneManager.hpp>
#include <kobal/System/Window.hpp>

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Text.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

using kb::SceneManager;

MenuScene::MenuScene(GameFlow* game) : m_game(game) {}

void MenuScene::handleEvent(const sf::Event& event)
{
    if (event.type == sf::Event::MouseWheelScrolled && m_submenu == Submenu::Runs)
        m_runs.wheel(event.mouseWheelScroll.delta);
}

void MenuScene::load()
{
    m_layout = MenuLayout(m_windowSizeF);
    m_main.load(m_layout);
    m_settings.load();
    if (const kb::FontAsset* font = kb::AssetManager::getFont("powerchord"))
        m_font = font->get();

    kb::Camera::position = {std::cos(0.f) * 2000.f - 1000.f, std::sin(0.f) * 1000.f + 2000.f};
    kb::Camera::worldView.setCenter(-kb::Camera::position);
}

void MenuScene::update()
{
    m_layout = MenuLayout(m_windowSizeF);
    const float t = m_clock.getElapsedTime().asSeconds();
    m_main.update(m_layout, t);
    m_credits.update(m_layout);

    // A button still held from the click that opened this screen must be let go before it drags a bar.
    if (!m_clickArmed && !menucontrols::clickHeld())
        m_clickArmed = true;
    m_pauseMode = SceneManager::paused;
    const sf::Vector2i mouse = kb::Input::mousePosition();
    m_mouseRect = {static_cast<float>(mouse.x), static_cast<float>(mouse.y), 1.f, 1.f};
    if (!m_game->isPlaying())
        glideCamera(t);

    m_screenFade += ((m_submenu != Submenu::Main ? 1.05f : -0.05f) - m_screenFade) / 5.f;
    m_screenFade = std::clamp(m_screenFade, 0.f, 1.f);
    // Before the pad and the keys are read: a control being chosen takes every press of the step.
    m_controls.update(m_submenu == Submenu::Controls);
    navigateWithPad();
    takeKeys();
}

void MenuScene::glideCamera(float time)
{
    const sf::Vector2f target(std::cos(0.05f * time) * 2000.f - 1000.f,
                              std::sin(0.5f * time) * 1000.f + 2000.f);
    const sf::Vector2f distance = target - kb::Camera::position;
    if (std::hypot(distance.x, distance.y) > 0.f)
    {
        kb::Camera::position += distance / 60.f;
        kb::Camera::worldView.setCenter(-kb::Camera::position);
        kb::Camera::setZoom(2.5f);
    }
}

void MenuScene::followScreenMode()
{
    m_settings.followScreenMode();
    m_screenModeSwitched = true;
}

void MenuScene::navigateWithPad()
{
    // The Enter of Alt+Enter switched the screen mode; it chooses nothing. The controls screen has seen it
    // by now: a cell that waits for a control must know the press was the switch's.
    if (std::exchange(m_screenModeSwitched, false))
        kb::Input::wasKeyPressed(sf::Keyboard::Return);
    const menucontrols::PadMoves pad = menucontrols::padMoves();
    switch (m_submenu)
    {
    case Submenu::Settings:
        m_settings.navigate(pad);
        break;
    case Submenu::Credits:
        if (CreditsScreen::leftOnPad(pad))
            closeSubmenu();
        else if (pad.vertical != 0)
            moveFocus(pad.vertical, 1); // shows the highlight on Back, the one element
        break;
    case Submenu::Controls:
        if (m_controls.navigate(pad.vertical, pad.horizontal, pad.confirm, pad.back, padPoints()) ==
            ControlsScreen::Request::Leave)
            closeControls();
        break;
    case Submenu::Runs:
        m_runs.navigate(pad);
        break;
    case Submenu::Main:
        m_main.navigate(pad);
        break;
    }
}

void MenuScene::takeKeys()
{
    switch (m_submenu)
    {
    case Submenu::Settings:
        m_settings.takeKeys();
        break;
    case Submenu::Credits:
        if (CreditsScreen::leftOnKeys())
            closeSubmenu();
        break;
    case Submenu::Controls:
        // While a cell waits, Escape only ends the wait; left unread here, the next step's wait reads it.
        if (!m_controls.waiting() && menucontrols::backPressed())
            closeControls();
        break;
    case Submenu::Runs:
        m_runs.takeKeys();
        break;
    case Submenu::Main:
        m_main.takeKeys();
        break;
    }
}

void MenuScene::draw()
{
    const float W = m_windowSizeF.x, H = m_windowSizeF.y;
    if (m_pauseMode)
    {
        sf::RectangleShape darken({W + 20.f, H + 20.f});
        // Deep enough that the menu reads over the station's lights and a busy fight, light enough that
        // the paused field is still seen.
        darken.setFillColor(sf::Color(2, 4, 10, 165));
        darken.setOrigin(darken.getSize() / 2.f);
        darken.setPosition(W / 2.f, H / 2.f);
        window().draw(darken);
    }
    // The settings give way to the controls screen opened from them. While a control is waited for
    // they are not drawn at all: their Space key must not take the press it waits for.
    if (shows(Submenu::Settings) && !m_controls.waiting())
        m_settings.draw(window(), m_screenFade, m_screenFade * (1.f - m_controls.fade()),
                        m_submenu == Submenu::Settings);
    // The controls screen is a page of the settings: the logo stays where the settings put it.
    // The list of runs needs the room the settings' rows do.
    m_main.draw(window(), m_screenFade, m_submenu == Submenu::Main,
                shows(Submenu::Settings) || shows(Submenu::Controls) || shows(Submenu::Runs));
    if (shows(Submenu::Runs))
        m_runs.draw(window(), m_screenFade, m_submenu == Submenu::Runs);
    if (shows(Submenu::Credits))
        drawCredits();
    if (shows(Submenu::Controls))
        drawControls();
}

void MenuScene::drawCredits()
{
    m_credits.draw(window(), m_layout, m_screenFade);
    const bool active = m_submenu == Submenu::Credits;
    if (active)
        beginHover();
    // Any click leaves the credits; the item says so, and lights up under the mouse or the keys.
    const bool hovered =
        drawMenuItem(window(), MenuLayout::CreditsBack, m_screenFade, MenuLayout::SettingsTextSize, 0.5f,
                     true, m_layout.creditsBack(m_screenFade), active ? 0 : -1);
    if (active)
        markHover(0, hovered);
}

void MenuScene::drawControls()
{
    if (!m_font)
        return;
    const MenuPointer pointer{m_mouseRect, padPoints(), windowActive()};
    if (m_controls.draw(window(), *m_font, controlsLayout(), pointer, m_submenu == Submenu::Controls) ==
        ControlsScreen::Request::Leave)
        closeControls();
}

// --- Moving between the screens ---------------------------------------------------------------------------

void MenuScene::openSubmenu(Submenu submenu)
{
    if (submenu == Submenu::Controls)
    {
        m_controlsReturn = m_submenu;
        m_controlsReturnFocus = m_focus;
        m_controls.open();
    }
    else if (submenu == Submenu::Settings && m_submenu != Submenu::Controls)
        m_settings.open(); // back from the controls screen, the settings stay on their page
    else if (submenu == Submenu::Credits)
        m_credits.open(m_layout);
    else if (submenu == Submenu::Runs)
        m_runs.open();
    // A new screen starts at its first element; back on the main screen, at the item that left it.
    const int focus = submenu == Submenu::Main ? mainItemOf(m_submenu) : 0;
    m_previousSubmenu = m_submenu;
    m_submenu = submenu;
    kb::Input::clear();
    m_clickArmed = false;
    m_focus = focus;
}

int MenuScene::mainItemOf(Submenu submenu) const
{
    const char* name = submenu == Submenu::Runs       ? "Runs"
                       : submenu == Submenu::Settings ? "Settings"
                       : submenu == Submenu::Credits  ? "Credits"
                                                      : nullptr;
    const char* const* items = m_pauseMode ? MenuLayout::PauseItems : MenuLayout::MainItems;
    const int count = m_pauseMode ? MenuLayout::PauseItemCount : MenuLayout::ItemCount;
    for (int item = 0; name && item < count; ++item)
        if (std::strcmp(items[item], name) == 0)
            return item;
    return 0;
}

void MenuScene::openControls()
{
    openSubmenu(Submenu::Controls);
}

void MenuScene::closeControls()
{
    const int focus = m_controlsReturnFocus;
    openSubmenu(m_controlsReturn);
    m_focus = focus;
}

// --- What the screens share -------------------------------------------------------------------------------

sf::RenderWindow& MenuScene::window()
{
    return *kb::Window::m_window;
}

bool MenuScene::padPoints()
{
    const kb::Pointer pointer = kb::Input::pointer();
    return pointer == kb::Pointer::Keyboard || (pointer == kb::Pointer::Gamepad && kb::Gamepad::connected());
}

bool MenuScene::windowActive()
{
    return kb::Input::devices().hasFocus();
}

void MenuScene::playSound(const char* id, float volume)
{
    menustyle::playSound(id, volume);
}

int MenuScene::focus() const
{
    if (!padPoints())
        return -1;
    if (m_submenu == Submenu::Runs)
        return m_runs.confirming() || m_runs.list().empty() ? -1
                                                            : static_cast<int>(m_runs.list().highlight());
    return m_submenu == Submenu::Controls ? m_controls.focus() : m_focus;
}

void MenuScene::moveFocus(int vertical, int count)
{
    // The first touch shows where the highlight is; the next ones move it, wrapping at the ends.
    if (padPoints())
        m_focus = (m_focus + vertical + count) % count;
    menucontrols::pointWithHighlight();
}

bool MenuScene::hoveredAt(const sf::FloatRect& bounds, int element) const
{
    if (padPoints())
        return element >= 0 && element == m_focus;
    return bounds.intersects(m_mouseRect);
}

bool MenuScene::drawMenuItem(sf::RenderTarget& target, const std::string& string, float opacity,
                             float sizeFactor, float alignX, bool hoverable, sf::Vector2f anchor, int element)
{
    if (!m_font)
        return false;
    const sf::Text text = m_layout.text(*m_font, string, sizeFactor, alignX, anchor);
    const bool hovered = hoveredAt(text.getGlobalBounds(), element);
    menustyle::drawText(target, text, opacity, hoverable, hovered);
    return hovered;
}

void MenuScene::markHover(std::size_t index, bool hovered)
{
    m_hover[index] = hovered;
    if (hovered && !m_previousHover[index] && windowActive())
        playSound("menu_select", 50.f);
}

int MenuScene::trackHover(int element, bool hovered, int hoveredSoFar)
{
    markHover(static_cast<std::size_t>(element), hovered);
    return hovered ? element : hoveredSoFar;
}
