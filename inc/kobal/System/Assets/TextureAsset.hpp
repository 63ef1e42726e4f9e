#pragma once

#include <kobal/System/Assets/TAsset.hpp>

#include <SFML/Graphics/Texture.hpp>

namespace kb
{
/// A whole image file as a smoothed texture.
class TextureAsset : public TAsset<sf::Texture>
{
public:
    using TAsset::TAsset;
    bool load() override;
};
} // namespace kb
