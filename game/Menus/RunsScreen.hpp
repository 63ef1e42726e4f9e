#pragma once

#include "Menus/MenuControls.hpp"
#include "Menus/RunList.hpp"

#include <SFML/Config.hpp>
#include <SFML/Graphics/Rect.hpp>

#include <cstddef>
#include <string>

namespace sf
{
class Font;
class RenderTarget;
class Text;
} // namespace sf
class MenuScene;
class RunsLayout;

/// The runs the game kept (ReplayShelf), newest first, a line each: when, the difficulty, the wave, the
/// time survived, the ships destroyed, the bosses beaten, and the best run marked. Choosing a run watches it
/// in the replay viewer, which comes back here with the run still highlighted; Delete asks once before it
/// deletes. A replay that cannot be played here is greyed with its reason, and can only be deleted.
///
/// The keys: Up and Down, W and S, Tab and Shift+Tab move the highlight, Enter or Space watch, Delete or
/// Backspace delete, Escape backs out. The pad: the D-pad or the stick move, South watches, West (X /
/// Square) deletes, East backs out. The mouse: a line lights under it, a click watches it, the wheel
/// scrolls, and the buttons under the list watch, delete and go back.
class RunsScreen
{
public:
    /// `menu` holds the screen and outlives it.
    explicit RunsScreen(MenuScene& menu) : m_menu(&menu) {}

    /// Reads the shelf anew, the highlight on the first run.
    void open();
    /// The gamepad and the keys' highlight moves: see the class.
    void navigate(const menucontrols::PadMoves& pad);
    /// Escape, Delete and Backspace.
    void takeKeys();
    /// The mouse wheel turned `delta` notches.
    void wheel(float delta);
    /// Draws the screen at `fade` and, while `active`, takes its clicks.
    void draw(sf::RenderTarget& target, float fade, bool active);

    const RunList& list() const { return m_list; }
    /// Where the screen stands on the current window.
    RunsLayout layout() const;
    /// "Delete this run?" is asked.
    bool confirming() const { return m_confirming; }
    /// The answer Enter gives: true for Yes. No unless the player moved to Yes.
    bool confirmOnYes() const { return m_confirmYes; }
    /// Why the run last chosen could not be watched; empty when it could.
    const std::string& refusal() const { return m_refusal; }

private:
    void navigateList(const menucontrols::PadMoves& pad);
    void navigateConfirm(const menucontrols::PadMoves& pad);
    /// Watches the highlighted run when it can be; otherwise greys it with the reason.
    void watch();
    void askDelete();
    void answer(bool yes);
    void close();

    void drawPanel(sf::RenderTarget& target, const RunsLayout& layout, sf::Uint8 alpha) const;
    /// The line hovered by the mouse, or -1.
    int drawLines(sf::RenderTarget& target, const RunsLayout& layout, float fade, bool active);
    /// Line `index` of the list on `area`, lit when highlighted, greyed when it cannot be watched.
    void drawLine(sf::RenderTarget& target, const RunsLayout& layout, std::size_t index,
                  const sf::FloatRect& area, sf::Uint8 alpha) const;
    /// The button hovered by the mouse, or -1.
    int drawButtons(sf::RenderTarget& target, const RunsLayout& layout, float fade, bool active);
    /// The answer hovered by the mouse: 1 Yes, 0 No, -1 none.
    int drawConfirm(sf::RenderTarget& target, const RunsLayout& layout, float fade);
    void takeClicks(int hoveredLine, int hoveredButton, int hoveredAnswer);

    /// Not owned: the menu that holds this screen.
    MenuScene* m_menu;
    RunList m_list;
    bool m_confirming = false;
    bool m_confirmYes = false;
    std::string m_refusal;
};
