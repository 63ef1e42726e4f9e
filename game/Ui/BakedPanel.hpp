#pragma once

#include <SFML/System/Vector2.hpp>

#include <functional>

namespace sf
{
class RenderTarget;
class Sprite;
class Texture;
} // namespace sf

/// Paints a panel once onto a clear canvas of `size` pixels and keeps the result, with the menus' soft
/// shadow under it (withSoftShadow at `scale`), in `texture`, which `sprite` then shows whole. Panels are
/// baked like this only when what they show changes, because the shadow is worked out pixel by pixel.
/// False when the canvas could not be made, which is reported naming `what` ("the run summary"); `texture`
/// and `sprite` are then left as they were.
bool bakePanel(sf::Vector2u size, float scale, const char* what,
               const std::function<void(sf::RenderTarget&)>& paint, sf::Texture& texture, sf::Sprite& sprite);
