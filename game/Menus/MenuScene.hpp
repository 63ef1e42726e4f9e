#pragma once

#include "Menus/ControlsScreen.hpp"
#include "Menus/CreditsScreen.hpp"
#include "Menus/MainScreen.hpp"
#include "Menus/MenuLayout.hpp"
#include "Menus/RunsScreen.hpp"
#include "Menus/SettingsScreen.hpp"

#include <kobal/System/Scene.hpp>
#include <kobal/System/TimeSource.hpp>

#include <SFML/Graphics/Rect.hpp>

#include <bitset>
#include <cstddef>
#include <string>

namespace sf
{
class Font;
class RenderTarget;
class RenderWindow;
} // namespace sf
class GameFlow;

/// The menus over the game: the main menu (or, while a game is paused, the pause menu), the runs kept,
/// the settings with the controls screen they open, and the credits, drawn in window pixels and scaled from a
/// 1920 x 1080 design. Each screen is a class of its own; the scene keeps what they share (the layout,
/// the fade between them, the highlight and the pointing device, the hover sounds, the font) and routes
/// the step, the pad and the keys to the screen shown. Mouse clicks are handled while drawing, once per
/// rendered frame.
class MenuScene : public kb::Scene
{
public:
    enum class Submenu
    {
        Main,
        Settings,
        Credits,
        Controls,
        Runs,
    };

    /// `game` must outlive the menus (the game scene installs them over itself).
    explicit MenuScene(GameFlow* game);

    void load() override;
    void unload() override {}
    /// The mouse wheel, for the Runs screen's list.
    void handleEvent(const sf::Event& event) override;
    void update() override;
    void draw() override;

    /// The screen mode was switched without the settings screen (F11, Alt+Enter): the screen shows the
    /// new mode as the applied one, while its other edits stay pending.
    void followScreenMode();

    Submenu submenu() const { return m_submenu; }
    /// The main screen shows the pause items.
    bool pauseMode() const { return m_pauseMode; }
    const SettingsState& pendingSettings() const { return m_settings.pending(); }
    const SettingsState& appliedSettings() const { return m_settings.applied(); }
    /// The value the settings screen shows in a row: a text, or a bar's number.
    std::string settingsValueText(int row) const { return m_settings.valueText(row); }
    /// The page the settings screen shows, a MenuLayout::SettingsPage.
    int settingsPage() const { return m_settings.page(); }
    /// Where the screens are placed on the current window.
    const MenuLayout& layout() const { return m_layout; }
    ControlsLayout controlsLayout() const { return ControlsLayout(m_windowSizeF); }
    /// The line of the best run as the main screen last drew it; empty without records.
    const std::string& bestRunLine() const { return m_main.bestRunLine(); }
    const std::string& lastRunLine() const { return m_main.lastRunLine(); }
    /// The list of the controls on the main screen.
    const HelpPanel& helpPanel() const { return m_main.helpPanel(); }
    /// The element a gamepad highlights on the current screen (main: the five items, or the pause menu's
    /// four; runs: the lines of the list, -1 while it asks before a delete; settings: a
    /// MenuLayout::SettingsRow, CancelElement, ApplyElement or TabsElement, walked as settingsfocus says;
    /// credits: Back; controls: see ControlsScreen), or -1 while the mouse points.
    int focus() const;

    /// Opens the controls screen over the current one, which it returns to.
    void openControls();
    const ControlsScreen& controls() const { return m_controls; }
    const RunsScreen& runs() const { return m_runs; }

    /// The maker's web page: the host is a setting ("website" in the settings file), the path fixed.
    static std::string makerPageAddress() { return MainScreen::makerPageAddress(); }

private:
    // The screens draw and act through what the scene shares with them.
    friend class MainScreen;
    friend class RunsScreen;
    friend class SettingsScreen;

    /// The window the menus draw on, looked up at every use: applying the settings may re-create it.
    static sf::RenderWindow& window();
    /// Whether the highlight shows: the keys or the gamepad moved it last, not the mouse.
    static bool padPoints();
    static bool windowActive();
    static void playSound(const char* id, float volume);

    GameFlow& game() const { return *m_game; }
    /// The mouse as a 1 x 1 rectangle, in window pixels, as this step read it.
    const sf::FloatRect& mouse() const { return m_mouseRect; }
    /// False until the button still held from the click that opened the screen is let go.
    bool clickArmed() const { return m_clickArmed; }
    /// The element of the current screen that the pad's highlight is on, whoever points.
    int focusedElement() const { return m_focus; }
    /// Moves the pad's highlight `vertical` elements round the `count` of the screen.
    void moveFocus(int vertical, int count);
    /// Puts the pad's highlight on `element`, for a screen that walks its elements in an order of its own.
    void setFocus(int element) { m_focus = element; }
    bool hoveredAt(const sf::FloatRect& bounds, int element) const;
    /// Draws a menu text with its shadow; true when it is hovered: by the mouse, or while the gamepad
    /// points, when it is element `element` of the focus order and focused.
    bool drawMenuItem(sf::RenderTarget& target, const std::string& text, float opacity, float sizeFactor,
                      float alignX, bool hoverable, sf::Vector2f anchor, int element = -1);
    /// The active screen starts marking what it hovers in this frame.
    void beginHover() { m_previousHover = m_hover; }
    /// Sets the hover flag of element `index` and plays the hover sound when it has just become hovered.
    void markHover(std::size_t index, bool hovered);
    /// markHover() for element `element` of a list drawn in order; the element hovered so far in the list
    /// (`hoveredSoFar`, -1 for none) or this one when it is hovered.
    int trackHover(int element, bool hovered, int hoveredSoFar);
    /// The menus' font (see m_font), null while it is missing.
    const sf::Font* font() const { return m_font; }
    void openSubmenu(Submenu submenu);
    void closeSubmenu() { openSubmenu(Submenu::Main); }
    /// The item of the main (or pause) screen that opens `submenu`; the first item for any other screen.
    int mainItemOf(Submenu submenu) const;

    /// The camera glides after a slow figure over the level behind the main menu.
    void glideCamera(float time);
    /// The gamepad on the menus: the D-pad or left stick walk the elements, left and right change a
    /// value, South activates, East backs out, Start resumes a paused game.
    void navigateWithPad();
    /// Escape, and the control that resumes a paused game, on the screen shown.
    void takeKeys();
    /// Back to the screen the controls screen was opened from, its highlight where it was.
    void closeControls();
    void drawControls();
    /// The credits' picture and their Back item.
    void drawCredits();
    /// Whether the screen was, or is fading out from, `submenu`.
    bool shows(Submenu submenu) const { return m_submenu == submenu || m_previousSubmenu == submenu; }

    MenuLayout m_layout{{1920.f, 1080.f}};
    Submenu m_submenu = Submenu::Main;
    Submenu m_previousSubmenu = Submenu::Main;
    sf::FloatRect m_mouseRect;
    bool m_pauseMode = false;
    /// 0 = the main screen alone, 1 = a submenu fully shown in its place.
    float m_screenFade = 0.f;
    /// One flag per element of the settings screen and per tab (MenuLayout::SettingsHoverFlags); the main
    /// screen uses the first four.
    std::bitset<MenuLayout::SettingsHoverFlags> m_previousHover;
    std::bitset<MenuLayout::SettingsHoverFlags> m_hover;
    kb::WallClock m_clock;
    /// Not owned: the game scene, which installs the menus over itself and outlives them.
    GameFlow* m_game;
    /// Not owned: the asset manager's, for as long as the assets are loaded; set by load(), null while
    /// the font is missing.
    const sf::Font* m_font = nullptr;
    bool m_clickArmed = false;
    /// The screen mode was switched since the keys were last read: the Enter of Alt+Enter is not a choice.
    bool m_screenModeSwitched = false;
    int m_focus = 0;
    MainScreen m_main{*this};
    SettingsScreen m_settings{*this};
    CreditsScreen m_credits;
    RunsScreen m_runs{*this};
    ControlsScreen m_controls;
    Submenu m_controlsReturn = Submenu::Main;
    int m_controlsReturnFocus = 0;
};
