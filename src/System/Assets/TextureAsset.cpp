/*
 * Fills a texture either straight from its file or from a picture decoded beforehand. Both ways
 * end with a smoothed texture and m_loaded set. loadDecoded() fails without a log message of its
 * own, so its caller can fall back on load().
 */
#include <kobal/System/Assets/TextureAsset.hpp>

#include <kobal/System/Assets/DecodedPicture.hpp>
#include <kobal/System/Log.hpp>

namespace kb
{
bool TextureAsset::load()
{
    sf::Texture& texture = createResource("Texture has already been loaded");
    if (!texture.loadFromFile(m_filename))
    {
        Log::stream << "Unable to open texture: " << m_filename;
        Log::flush(Log::Error);
        return false;
    }
    texture.setSmooth(true);
    m_loaded = true;
    return true;
}

bool TextureAsset::loadDecoded(const DecodedPicture& picture)
{
    // Checked first: SFML would print its own complaint, and load() prints it again.
    const unsigned maximum = sf::Texture::getMaximumSize();
    if (picture.isEmpty() || picture.width() > maximum || picture.height() > maximum)
        return false;
    sf::Texture& texture = createResource("Texture has already been loaded");
    if (!texture.create(picture.width(), picture.height()))
    {
        // After a failed create the asset holds no texture.
        m_asset.reset();
        return false;
    }
    // Reads width * height * 4 bytes of RGBA, the size just created.
    texture.update(picture.pixels());
    texture.setSmooth(true);
    m_loaded = true;
    return true;
}
} // namespace kb
