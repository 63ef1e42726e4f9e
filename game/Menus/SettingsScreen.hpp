#pragma once

#include "Controls/ScreenMode.hpp"
#include "Menus/MenuControls.hpp"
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
class MenuLayout;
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
    bool hints = true;
    bool runLine = true;
    Difficulty difficulty = Difficulty::Standard;

    bool operator==(const SettingsState& other) const;
};

/// The settings screen: a row for each setting, then Cancel and Apply. The player edits a copy of the
/// settings in use (pending) while the screen remembers the ones applied; the volumes are heard at once,
/// everything else waits for Apply. Its "Controls" row opens the controls screen.
class SettingsScreen
{
public:
    /// `menu` holds the screen and outlives it.
    explicit SettingsScreen(MenuScene& menu) : m_menu(&menu) {}

    /// Loads the bars' picture and shader (each reported by its loader when missing) and reads the
    /// settings in use.
    void load(const MenuLayout& layout);
    /// One step: the bars follow the window's size.
    void update(const MenuLayout& layout);
    /// The gamepad on the shown screen: up and down walk the rows and the buttons, left and right change
    /// a value, South chooses, East cancels.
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
    /// The value shown in a row that is a text (all but the bars).
    std::string valueText(int row) const;

private:
    void loadState();
    void apply();
    void cancel();
    /// leaveSettings() with the sound of the button that does it.
    void leaveWithSound(bool apply);
    void openControls();

    /// The row hovered, or -1.
    int drawRows(sf::RenderTarget& target, float fade, float opacity, bool active);
    /// Draws the bar of row `row` (a volume or the screen shake) at `opacity` and lets the held mouse drag
    /// it; true when hovered.
    bool drawBar(sf::RenderTarget& target, int row, float fade, float opacity, bool active);
    /// The held mouse sets the bar of row `row`, at `bar` in window pixels, to where it points.
    void dragBar(int row, const sf::FloatRect& bar);
    void takeClicks(bool cancelHovered, bool applyHovered, int hoveredRow);
    /// Space writes the list of resolutions to standard output, for bug reports.
    static void takeListKey();

    /// Changes row `row` one step forward (`direction` 1) or back (-1), as a click or the pad does.
    void clickRow(int row, int direction);
    void stepResolution(int direction);
    void stepScreenMode(int direction);
    /// The edited value of a bar row, 0 ... 100.
    float& barValue(int row);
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
    sf::Sprite m_volumeSprite;
    /// Not owned: the asset manager's, for as long as the assets are loaded; null while its file is missing.
    sf::Shader* m_volumeShader = nullptr;
};
