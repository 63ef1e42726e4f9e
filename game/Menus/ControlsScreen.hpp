#pragma once

#include "Controls/Bindings.hpp"
#include "Menus/ControlsLayout.hpp"

#include <SFML/Graphics/Rect.hpp>

#include <string>

namespace sf
{
class Font;
class RenderTarget;
} // namespace sf

/// What the menus point with in a frame.
struct MenuPointer
{
    /// The mouse as a 1 x 1 rectangle, in window pixels.
    sf::FloatRect mouse;
    /// The highlight follows the gamepad, not the mouse.
    bool padPoints = false;
    bool windowActive = false;
};

/// The controls screen of the menus: a row for every action with its two keys or mouse buttons and its two
/// pad controls. The player edits a copy of the table of bindings, then keeps it (Apply) or drops it
/// (Cancel, Escape, the pad's East); Defaults puts the default controls in the copy.
///
/// Choosing a cell waits for the next press, which every other reader of the presses must not see: the
/// menu runs update() first in its step. A key or mouse cell takes a key or mouse button, a pad cell a pad
/// control; a press of the other kind is ignored, except that each device's way back stops the wait where
/// it cannot bind: the pad's East on a key cell, a mouse click on a pad cell or on the pause's key cells.
/// Escape always stops it (and so is never bound here). The screen mode's keys, F11 and Alt+Enter, and the
/// screenshot's, F12, leave it waiting: an Alt key binds when it is let go with nothing pressed meanwhile. A
/// control that another cell holds moves to the chosen one, and that cell takes what the chosen one held, or
/// nothing when its action may not hold that (Bindings::assign); it is marked for a moment, so that the swap
/// is seen. A control that would leave its action without a key or mouse button stays where it is, and its
/// cell is marked instead.
class ControlsScreen
{
public:
    /// What the screen asks of the menu.
    enum class Request
    {
        Stay,
        Leave,
    };

    /// The pad's highlight walks elements numbered row by row through the cells, then the buttons.
    static constexpr int CellElements = ActionCount * ControlsLayout::Columns;
    static constexpr int Elements = CellElements + ControlsLayout::Buttons;
    static int cellElement(Action action, int column)
    {
        return static_cast<int>(Bindings::index(action)) * ControlsLayout::Columns + column;
    }
    static int buttonElement(int button) { return CellElements + button; }

    /// Starts editing the bindings in use, at the first cell, waiting for nothing.
    void open();
    /// One step: the fade toward shown (`open`) or hidden, and on the open screen the press a cell waits
    /// for. Every press is used up while a cell waits.
    void update(bool open);
    /// The gamepad's moves on the open screen: the D-pad or the left stick walk the cells and the buttons,
    /// South chooses, East backs out.
    Request navigate(int vertical, int horizontal, bool confirm, bool back, bool padPoints);
    /// Draws the screen at `fade` and, while `active`, takes its mouse clicks. `font` must outlive the draw.
    Request draw(sf::RenderTarget& target, const sf::Font& font, const ControlsLayout& layout,
                 const MenuPointer& pointer, bool active);

    /// How far the screen has faded in, 0 ... 1.
    float fade() const { return m_fade; }
    bool waiting() const { return m_waiting >= 0; }
    /// The element of the pad's highlight.
    int focus() const { return m_focus; }
    const Bindings::Table& edited() const { return m_edited; }
    /// What a cell shows: its control's label, a prompt while it waits, or a dash when it is empty.
    std::string cellText(Action action, int column) const;

private:
    void capture();
    void take(Binding pressed);
    void bind(Binding binding);
    void stopWaiting();
    Request choose(int element);
    void apply();
    void moveFocus(int vertical, int horizontal, bool padPoints);
    int hoveredElement(const ControlsLayout& layout, const MenuPointer& pointer, const sf::Font& font) const;
    void markHover(int element, const MenuPointer& pointer);
    void drawBackdrop(sf::RenderTarget& target, const ControlsLayout& layout) const;
    void drawTable(sf::RenderTarget& target, const sf::Font& font, const ControlsLayout& layout, int hovered);
    void drawCell(sf::RenderTarget& target, const sf::Font& font, const ControlsLayout& layout, int element,
                  int hovered);
    void drawButtons(sf::RenderTarget& target, const sf::Font& font, const ControlsLayout& layout,
                     int hovered);
    Request takeClicks(int hovered);

    Bindings::Table m_edited{};
    float m_fade = 0.f;
    int m_focus = 0;
    /// The column the highlight last stood in, kept while it visits the buttons.
    int m_column = 0;
    /// The cell waiting for a press, or -1.
    int m_waiting = -1;
    int m_hovered = -1;
    /// The cell that gave its control up to the last one bound, and how many steps it stays marked.
    int m_swapped = -1;
    int m_swapSteps = 0;
    /// An Alt key pressed while the cell waits, bound only when it is let go alone.
    Binding m_pendingAlt;
    /// Steps since the wait began, for the prompt's pulse.
    int m_waitSteps = 0;
};
