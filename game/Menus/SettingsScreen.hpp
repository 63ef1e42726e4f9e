#pragma once

#include "Controls/ScreenMode.hpp"
#include "Menus/MenuControls.hpp"
#include "Menus/MenuLayout.hpp"
#include "Runs/Difficulty.hpp"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/System/Vector2.hpp>

#include <string>

namespace sf
{
class RenderTarget;
class Shader;
} // namespace sf
class MenuScene;

/// The values the settings screen edits.
struct SettingsState
{
    sf::Vector2u fullResolution;
    sf::Vector2u windowResolution;
    ScreenMode screenMode = ScreenMode::Windowed;
    float musicVolume = 0.f;
    float soundVolume = 0.f;
    float screenShake = 100.f; ///< percent of the full shake
    bool reduceFlashes = false;
    bool vsync = true;
    bool screenEffects = true;
    bool hints = true;
    bool runLine = true;
    Difficulty difficulty = Difficulty::Standard;

    bool operator==(const SettingsState& other) const;
};

/// The settings screen: a row of tabs for its pages (video, sound, game, controls), the rows of the page
/// shown, then Cancel and Apply, which keep or drop the edits of every page at once. The player edits a
/// copy of the settings in use (pending) while the screen remembers the ones applied; the volumes are
/// heard at once, everything else waits for Apply. The controls page's one row opens the controls screen.
class SettingsScreen
{
public:
    /// `menu` holds the screen and outlives it.
    explicit SettingsScreen(MenuScene& menu) : m_menu(&menu) {}

    /// Loads the bars' picture and shader (each reported by its loader when missing) and reads the
    /// settings in use.
    void load();
    /// The screen opens from the main screen: at its first page.
    void open() { m_page = MenuLayout::VideoPage; }
    /// The gamepad and the keys on the shown screen: up and down walk the tabs, the rows and the buttons,
    /// left and right change a value or, on the tabs, the page, the shoulders (Q and E) turn the page,
    /// South chooses, East cancels.
    void navigate(const menucontrols::PadMoves& pad);
    /// Escape cancels.
    void takeKeys();
    /// Draws the screen at `fade` (how far it has faded in) and `opacity`, and, while `active`, takes its
    /// clicks and lets the held mouse drag a bar. Space lists the resolutions, shown or not.
    void draw(sf::RenderTarget& target, float fade, float opacity, bool active);

    /// Keeps the edits (`apply`) or puts back the settings applied, then goes back to the main screen.
    void leaveSettings(bool apply);
    /// See MenuScene::followScreenMode.
    void followScreenMode();

    const SettingsState& pending() const { return m_pending; }
    const SettingsState& applied() const { return m_applied; }
    /// The page shown, a MenuLayout::SettingsPage.
    int page() const { return m_page; }
    /// The value shown in a row: a text, or a bar's number ("62.5 %").
    std::string valueText(int row) const;

private:
    void loadState();
    void apply();
    void cancel();
    /// leaveSettings() with the sound of the button that does it.
    void leaveWithSound(bool apply);
    void openControls();

    /// Moves the highlight `steps` elements along the page's order; the first touch only shows it.
    void walkFocus(int steps);
    /// Shows page `page`, the highlight following (settingsfocus::afterPageTurn).
    void showPage(int page);
    /// The page `direction` (-1, 1) before or after the one shown, round the ends, with its sound.
    void turnPage(int direction);

    /// The tab hovered, or -1.
    int drawTabs(sf::RenderTarget& target, float fade, float opacity, bool active);
    /// The row hovered, or -1. A row lights up, its label too, while the mouse is over its line or the
    /// highlight on it.
    int drawRows(sf::RenderTarget& target, float fade, float opacity, bool active);
    /// Draws the bar of row `row` (a volume or the screen shake) with its knob and number at `opacity`, lit
    /// or not, and lets the held mouse drag it while `active`.
    void drawBar(sf::RenderTarget& target, int row, float fade, float opacity, bool active, bool lit);
    void drawKnob(sf::RenderTarget& target, const sf::FloatRect& knob, float opacity, bool lit) const;
    /// The held mouse sets the bar of row `row`, at `bar` in window pixels, to where it points.
    void dragBar(int row, const sf::FloatRect& bar);
    void takeClicks(bool cancelHovered, bool applyHovered, int hoveredRow, int hoveredTab);
    /// Space writes the list of resolutions to standard output, for bug reports.
    static void takeListKey();
    /// Where the mouse lights row `row`: its whole line, from the label's left end to the value's right.
    sf::FloatRect rowLine(int row, float fade) const;

    /// Changes row `row` one step forward (`direction` 1) or back (-1), as a click or the pad does.
    void clickRow(int row, int direction);
    void stepResolution(int direction);
    void stepScreenMode(int direction);
    /// The edited value of a bar row, 0 ... 100.
    float& barValue(int row);
    float barValue(int row) const;
    /// What a bar snaps to when dragged and moves by at a push of the pad: 2.5 for the volumes, 5 for
    /// the screen shake.
    static float barStep(int row);
    void stepBar(int row, int direction);
    /// Stores a bar's new value; a volume is heard at once.
    void setBarValue(int row, float value);

    /// Not owned: the menu that holds this screen.
    MenuScene* m_menu;
    SettingsState m_pending;
    SettingsState m_applied;
    int m_page = MenuLayout::VideoPage;
    sf::Sprite m_volumeSprite;
    /// Not owned: the asset manager's, for as long as the assets are loaded; null while its file is missing.
    sf::Shader* m_volumeShader = nullptr;
};
