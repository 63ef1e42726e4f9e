/*
 * Paints on an off-screen canvas, adds the shadow to a copy of its pixels and gives the result to
 * the sprite.
 */
#include "Ui/BakedPanel.hpp"

#include "Ui/PanelShadow.hpp"

#include <kobal/System/Log.hpp>

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>

bool bakePanel(sf::Vector2u size, float scale, const char* what,
               const std::function<void(sf::RenderTarget&)>& paint, sf::Texture& texture, sf::Sprite& sprite)
{
    sf::RenderTexture canvas;
    if (!canvas.create(size.x, size.y))
    {
        kb::Log::stream << "Can't make " << what << "'s texture of " << size.x << " x " << size.y
                        << " pixels.";
        kb::Log::flush(kb::Log::Error);
        return false;
    }
    canvas.clear(sf::Color::Transparent);
    paint(canvas);
    // The canvas's texture is up to date only after display().
    canvas.display();

    texture.loadFromImage(withSoftShadow(canvas.getTexture().copyToImage(), scale));
    texture.setSmooth(true);
    // The sprite keeps only a pointer, so the texture must outlive it; true fits its rectangle to
    // the new size.
    sprite.setTexture(texture, true);
    return true;
}
