#pragma once

#include <kobal/System/Assets/TAsset.hpp>

#include <SFML/Graphics/Texture.hpp>

namespace kb
{
class DecodedPicture;

/// A whole image file as a smoothed texture.
class TextureAsset : public TAsset<sf::Texture>
{
public:
    using TAsset::TAsset;
    bool load() override;
    /// Makes the texture from the file's pixels decoded ahead (on any thread); call it on the thread that
    /// draws. False, with nothing said and nothing kept, when the picture is empty or larger than the
    /// graphics driver takes: load() then does the whole work and reports why.
    bool loadDecoded(const DecodedPicture& picture);
};
} // namespace kb
