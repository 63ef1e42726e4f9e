#pragma once

#include "Menus/MenuControls.hpp"

#include <SFML/Graphics/Sprite.hpp>

namespace sf
{
class RenderTarget;
}
class MenuLayout;

/// The credits: one picture and a Back item under it (drawn by the menu, which has the font), which
/// fade in under the rising logo and go at a click, Escape, Enter or either of the pad's South and East.
class CreditsScreen
{
public:
    /// Loads the picture the first time the credits open, not with the menus: nobody may ever look at it,
    /// and it would hold its memory from the start (a missing one is reported by its loader then). It
    /// stays loaded afterwards.
    void open(const MenuLayout& layout);
    /// One step: the picture follows the window's size.
    void update(const MenuLayout& layout);
    /// Whether the player backs out with the pad's `pad` presses, or with the mouse or Escape.
    static bool leftOnPad(const menucontrols::PadMoves& pad) { return pad.confirm || pad.back; }
    static bool leftOnKeys();
    /// Draws the picture at `fade` (how far it has faded in).
    void draw(sf::RenderTarget& target, const MenuLayout& layout, float fade);

private:
    sf::Sprite m_sprite;
    bool m_pictureTried = false;
};
