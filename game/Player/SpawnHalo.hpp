#pragma once

#include <SFML/Graphics/BlendMode.hpp>
#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

namespace kb
{
class Entity;
class TextureAsset;
} // namespace kb
namespace sf
{
class Texture;
} // namespace sf

/// The shade under the materialising ship. The ship appears at the station's core, the brightest spot of
/// the arena, where a small grey ship growing out of nothing would be lost in the glare; so while it
/// materialises, its glow sprite shows a dark disc in place of light, deepening before the ship shows and
/// fading as it finishes. It writes only the glow's picture, colour and blending, which no rule reads.
class SpawnHalo
{
public:
    /// The picture shown while materialising (data/effects/player_spawn_halo.png).
    static constexpr const char* Texture = "player_spawn_halo";
    /// The disc's opacity `seconds` into the materialising (0 ... 0.85): none at first, deepest from half a
    /// second (when the ship begins to show) to 1.2 s, none again at 1.5 s, when the ship is whole.
    static float darkness(float seconds);

    /// Shows the disc on `glow` (the ship's glow sprite; null does nothing) at `seconds` into the
    /// materialising; the first call keeps the glow's own look for hide().
    void show(kb::Entity* glow, float seconds);
    /// Gives the glow back the look show() found; nothing when the disc is not shown.
    void hide(kb::Entity* glow);
    bool isShown() const { return m_shown; }

private:
    bool m_shown = false;
    // The glow's own look.
    kb::TextureAsset* m_asset = nullptr;
    sf::Texture* m_texture = nullptr;
    sf::Vector2u m_textureSize;
    sf::FloatRect m_textureRect;
    sf::Color m_color;
    sf::BlendMode m_blendMode;
};
