/*
 * Gives the menus their shared look and sound: shadowed text in fixed colours, sounds and pictures
 * by id, and sprite setup. Without its asset a sound is not played and a sprite is given no
 * texture.
 */
#include "Ui/MenuStyle.hpp"

#include <kobal/System/Assets/AssetManager.hpp>

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>

#include <algorithm>

namespace menustyle
{
// The text comes by value, so moving and recolouring it leaves the caller's own alone. The shadow
// is drawn first, to lie under the text.
void drawText(sf::RenderTarget& target, sf::Text text, float opacity, bool hoverable, bool hovered,
              sf::Vector2f shadow)
{
    const sf::Uint8 alpha = static_cast<sf::Uint8>(std::clamp(opacity, 0.f, 1.f) * 255.f);
    const sf::Vector2f position = text.getPosition();
    text.move(shadow);
    text.setFillColor(sf::Color(20, 13, 7, alpha));
    target.draw(text);

    text.setPosition(position);
    text.setFillColor(textColour(hoverable, hovered, alpha));
    target.draw(text);
}

sf::Color textColour(bool hoverable, bool hovered, sf::Uint8 alpha)
{
    // Hovering counts only for hoverable text; other text is white either way.
    if (!hoverable)
        return sf::Color(255, 255, 255, alpha);
    return hovered ? sf::Color(228, 167, 113, alpha) : sf::Color(245, 236, 228, alpha);
}

void playSound(const char* id, float volume)
{
    if (kb::SoundAsset* sound = kb::AssetManager::getSound(id))
        sound->play(volume);
}

sf::Uint8 alphaOf(float opacity)
{
    // An opacity above 1 ends at 255; 0.5 gives 127.5, cut to 127.
    return static_cast<sf::Uint8>(std::min(opacity * 255.f, 255.f));
}

const sf::Texture* picture(const std::string& id, const std::string& file)
{
    const kb::TextureAsset* asset = kb::AssetManager::loadTexture(id, file, false);
    return asset ? asset->get() : nullptr;
}

void setUpSprite(sf::Sprite& sprite, const sf::Texture* texture, sf::Vector2f origin, float scale)
{
    // Passing true shows the whole texture; otherwise a sprite used before could keep the
    // rectangle of its earlier picture.
    if (texture)
        sprite.setTexture(*texture, true);
    sprite.setOrigin(origin);
    sprite.setScale(scale, scale);
}
} // namespace menustyle
