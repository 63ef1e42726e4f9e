#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>

#include <string>

namespace sf
{
class RenderTarget;
class Sprite;
class Text;
class Texture;
} // namespace sf

/// How the menus' texts look and how the menus sound, the same on every screen.
namespace menustyle
{
/// Draws `text` where it stands, with its shadow: light while idle, amber while hovered, white when it
/// cannot be hovered at all. `opacity` 0 ... 1; `shadow`: how far the shadow falls, in pixels.
void drawText(sf::RenderTarget& target, sf::Text text, float opacity, bool hoverable, bool hovered,
              sf::Vector2f shadow = {1.f, 3.f});
/// The colour of a menu text, as drawText() gives it, at `alpha`.
sf::Color textColour(bool hoverable, bool hovered, sf::Uint8 alpha);
/// Plays a menu sound ("menu_select", "menu_confirm", "menu_back") at `volume` (0 ... 100).
void playSound(const char* id, float volume);

/// The alpha of `opacity` (0 ... 1).
sf::Uint8 alphaOf(float opacity);
/// A picture of the menus, loaded once for the whole run as texture `id`; null (reported) when its file
/// is missing.
const sf::Texture* picture(const std::string& id, const std::string& file);
/// Sets `sprite` to show `texture` whole, if there is one, with `origin` in the picture's pixels and at
/// `scale`.
void setUpSprite(sf::Sprite& sprite, const sf::Texture* texture, sf::Vector2f origin, float scale);
} // namespace menustyle
