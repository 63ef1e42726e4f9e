#pragma once

#include "Menus/Help/HelpPanel.hpp"
#include "Menus/MenuControls.hpp"

#include <SFML/Config.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <string>

namespace sf
{
class RenderTarget;
class Shader;
} // namespace sf
class MenuLayout;
class MenuScene;

/// The first screen of the menus: the logo, the list of the controls, the maker's logo, the five items
/// (a new game, the runs kept, the settings, the credits, quit) and the line of the best run. While a game
/// is paused it is the pause menu, whose four items resume, open the settings, retire from the game and
/// quit.
class MainScreen
{
public:
    /// `menu` holds the screen and outlives it.
    explicit MainScreen(MenuScene& menu) : m_menu(&menu) {}

    /// Loads the screen's pictures and its glow, each reported by its loader when missing.
    void load(const MenuLayout& layout);
    /// One step: the pictures follow the window's size, the logo's glow sweeps on with `time` (seconds).
    void update(const MenuLayout& layout, float time);
    /// The gamepad on the shown screen: up and down walk the items, South chooses one, East and Start
    /// resume a paused game.
    void navigate(const menucontrols::PadMoves& pad);
    /// Escape resumes a paused game and quits from the main menu; the control that paused resumes too.
    void takeKeys();
    /// Draws the screen as the submenus fade in over it (`fade`) and, while `active`, takes its clicks.
    /// The logo rises further while the settings are shown, whose rows need the room.
    void draw(sf::RenderTarget& target, float fade, bool active, bool settingsShown);

    const std::string& bestRunLine() const { return m_bestRunLine; }
    /// The line of the run that ended last, as drawn; empty while none shows.
    const std::string& lastRunLine() const { return m_lastRunLine; }
    const HelpPanel& helpPanel() const { return m_helpPanel; }

    /// The maker's web page: the host is a setting ("website" in the settings file), the path fixed.
    static std::string makerPageAddress();

private:
    void drawLogo(sf::RenderTarget& target, float fade, bool settingsShown);
    /// True when the mouse is on the maker's logo, which then rises a little.
    bool drawMakerLogo(sf::RenderTarget& target, sf::Uint8 alpha, bool active);
    /// The item hovered, or -1.
    int drawItems(sf::RenderTarget& target, float fade, bool active, bool settingsShown);
    /// The line of the player's best run under the items, fading with them; not in the pause menu.
    void drawBestRun(sf::RenderTarget& target, float fade, bool settingsShown);
    void takeClicks(bool makerLogoHovered, int hoveredItem);

    /// Does what item `item` says, as a click or the pad's South on it.
    void choose(int item);
    /// The number of items shown: the pause menu has no "Runs".
    int itemCount() const;
    static void quit();
    static void openMakerPage();

    /// Not owned: the menu that holds this screen.
    MenuScene* m_menu;
    HelpPanel m_helpPanel;
    sf::Sprite m_logoSprite;
    sf::Sprite m_borderSprite;
    sf::Sprite m_makerLogoSprite;
    /// Not owned: the asset manager's, for as long as the assets are loaded; null while its file is missing.
    sf::Shader* m_borderShader = nullptr;
    std::string m_bestRunLine;
    std::string m_lastRunLine;
};
