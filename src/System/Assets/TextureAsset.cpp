#include <kobal/System/Assets/TextureAsset.hpp>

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
} // namespace kb
