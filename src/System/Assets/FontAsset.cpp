/*
 * Loads a font from the asset's file and records in m_loaded whether SFML accepted it.
 */
#include <kobal/System/Assets/FontAsset.hpp>

namespace kb
{
bool FontAsset::load()
{
    sf::Font& font = createResource("Font has already been loaded");
    m_loaded = font.loadFromFile(m_filename);
    return m_loaded;
}
} // namespace kb
