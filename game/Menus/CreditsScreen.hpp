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
    /// Loads the picture (reported by its loader when missing).
    void load(const MenuLayout& layout);
    /// One step: the picture follows the window's size.
    void update(const MenuLayout& layout);
    /// Whether the player backs out with the pad's `pad` presses, or with the mouse or Escape.
    static bool leftOnPad(const menucontrols::PadMoves& pad) { return pad.confirm || pad.back; }
    static bool leftOnKeys();
    /// Draws the picture at `fade` (how far it has faded in).
    void draw(sf::RenderTarget& target, const MenuLayout& layout, float fade);

private:
    sf::Sprite m_sprite;
};
