#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>

/// The warm near-black of the menus' shadows, under the logo, the panels and the run's summary.
inline const sf::Color ShadowColour(20, 13, 7);

/// Lays a dark soft shadow under a picture, as the menu's pictures have one, so that light text and caps
/// read over a busy level: a tight shadow a little down and to the right, and a wide faint haze.
/// `premultiplied` holds colours multiplied by their alpha (what drawing onto a clear render texture
/// gives); the result holds plain colours. `scale` is the picture's size against its 1920 x 1080 design,
/// which the shadow's reach follows.
sf::Image withSoftShadow(const sf::Image& premultiplied, float scale);
