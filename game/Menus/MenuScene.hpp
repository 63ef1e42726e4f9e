#pragma once

#include "Menus/ControlsScreen.hpp"
#include "Menus/Help/HelpPanel.hpp"
#include "Menus/MenuLayout.hpp"

#include <kobal/System/Scene.hpp>
#include <kobal/System/TimeSource.hpp>

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <bitset>
#include <string>

namespace sf
{
class Font;
class Shader;
} // namespace sf
class GameFlow;

/// The values the settings screen edits.
struct SettingsState
{
    sf::Vector2u fullResolution;
    sf::Vector2u windowResolution;
    unsigned screenMode = 0; ///< 0 windowed, 1 fullscreen, 2 full windowed
    float musicVolume = 0.f;
    float soundVolume = 0.f;
    float screenShake = 100.f; ///< percent of the full shake
    bool reduceFlashes = false;

    bool operator==(const SettingsState& other) const;
};

/// The menus over the game: the main menu (or, while a game is paused, the pause menu), the settings
/// with the controls screen they open, and the credits, drawn in window pixels and scaled from a
/// 1920 x 1080 design. Mouse clicks are handled while drawing, once per rendered frame.
class MenuScene : public kb::Scene
{
public:
    enum Submenu
    {
        Main = 0,
        Settings = 1,
        Credits = 2,
        Controls = 3,
    };

    /// `game` must outlive the menus (the game scene installs them over itself).
    explicit MenuScene(GameFlow* game);

    void load() override;
    void unload() override {}
    void handleEvent(const sf::Event&) override {}
    void update() override;
    void draw() override;

    /// The screen mode was switched without the settings screen (F11, Alt+Enter): the screen shows the
    /// new mode as the applied one, while its other edits stay pending.
    void followScreenMode();

    int submenu() const { return m_submenu; }
    /// The main screen shows the pause items.
    bool pauseMode() const { return m_pauseMode; }
    const SettingsState& pendingSettings() const { return m_pending; }
    const SettingsState& appliedSettings() const { return m_applied; }
    /// The value the settings screen shows in a row that is a text (all but the bars).
    std::string settingsValueText(int row) const;
    /// Where the screens are placed on the current window.
    const MenuLayout& layout() const { return m_layout; }
    ControlsLayout controlsLayout() const { return ControlsLayout(m_windowSizeF); }
    /// The line of the best run as the main screen last drew it; empty without records.
    const std::string& bestRunLine() const { return m_bestRunLine; }
    /// The list of the controls on the main screen.
    const HelpPanel& helpPanel() const { return m_helpPanel; }
    /// The element a gamepad highlights on the current screen, in the order the pad walks them (main:
    /// the four items; settings: the four rows, Cancel, Apply; controls: see ControlsScreen), or -1 while
    /// the mouse points.
    int focus() const;

    /// Opens the controls screen over the current one, which it returns to.
    void openControls();
    const ControlsScreen& controls() const { return m_controls; }

    /// The maker's web page: the host is a setting ("website" in the settings file), the path fixed.
    static std::string makerPageAddress();

private:
    void loadSettingsState();
    void applySettings();
    void cancelSettings();
    void openSubmenu(int submenu);
    void closeSubmenu() { openSubmenu(Main); }
    /// Back to the screen the controls screen was opened from, its highlight where it was.
    void closeControls();

    void drawMainMenu(float fade);
    void drawSettingsMenu(float fade);
    void drawCredits(float fade);
    /// The line of the player's best run under the items, fading with them; not in the pause menu.
    void drawBestRun(float fade, bool settingsShown);
    void drawControls();
    /// Draws a menu text with its shadow; true when it is hovered: by the mouse, or while the gamepad
    /// points, when it is element `element` of the focus order and focused.
    bool drawMenuItem(const std::string& text, float opacity, float sizeFactor, float alignX, bool hoverable,
                      sf::Vector2f anchor, int element = -1);
    /// Draws the bar of row `row` (a volume or the screen shake) at `opacity` and lets the held mouse drag
    /// it; true when hovered.
    bool drawBar(int row, float fade, float opacity, bool active);
    /// The edited value of a bar row, 0 ... 100.
    float& barValue(int row);
    /// What a bar snaps to when dragged and moves by at a push of the pad: 2.5 for the volumes, 5 for
    /// the screen shake.
    static float barStep(int row);
    /// Whether the highlight follows the gamepad: it moved last, not the mouse.
    bool padPoints() const;
    bool hoveredAt(const sf::FloatRect& bounds, int element) const;

    /// The gamepad on the menus: the D-pad or left stick walk the elements, left and right change a
    /// value, South activates, East backs out, Start resumes a paused game.
    void navigateWithPad();
    void navigateMain(int vertical, bool confirm, bool back, bool start);
    void navigateSettings(int vertical, int horizontal, bool confirm, bool back);
    void moveFocus(int vertical, int count);
    void stepBar(int row, int direction);
    /// Stores a bar's new value; a volume is heard at once.
    void setBarValue(int row, float value);
    static void playSound(const char* id, float volume);
    void takeSettingsClicks(bool cancelHovered, bool applyHovered, int hoveredRow);

    /// Sets the hover flag of element `index` and plays the hover sound when it has just become hovered.
    void markHover(std::size_t index, bool hovered);
    void clickMainItem(int item);
    void clickSettingsRow(int row, int direction);
    void stepResolution(int direction);
    /// Back from the controls to the settings, with the highlight on the row that opened them.

    MenuLayout m_layout{{1920.f, 1080.f}};
    int m_submenu = Main;
    int m_previousSubmenu = Main;
    HelpPanel m_helpPanel;
    sf::FloatRect m_mouseRect;
    SettingsState m_pending;
    SettingsState m_applied;
    bool m_pauseMode = false;
    float m_screenFade = 0.f;
    /// 0 = the settings fully shown, 1 = the controls screen in their place.
    /// One flag per element of the settings screen; the main screen uses the first four.
    std::bitset<MenuLayout::SettingsElements> m_previousHover;
    std::bitset<MenuLayout::SettingsElements> m_hover;
    kb::WallClock m_clock;
    /// Not owned.
    GameFlow* m_game;
    const sf::Font* m_font = nullptr;
    sf::Sprite m_logoSprite;
    sf::Sprite m_borderSprite;
    sf::Sprite m_creditsSprite;
    sf::Sprite m_volumeSprite;
    sf::Shader* m_borderShader = nullptr;
    sf::Shader* m_volumeShader = nullptr;
    sf::Sprite m_makerLogoSprite;
    bool m_clickArmed = false;
    int m_focus = 0;
    ControlsScreen m_controls;
    int m_controlsReturn = Main;
    int m_controlsReturnFocus = 0;
    std::string m_bestRunLine;
};
