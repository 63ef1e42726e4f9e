// Fuzzes the asset manifest: each input is a file in the scratch copy of data/ whose pictures are first
// decoded ahead, as the game does with its catalogue, and whose "assets" block the prefab loader then
// registers, with data/ as the base folder. The same block is registered once more under
// the folder's name without its separator (every id then exists already). Every asset that loaded is
// then used as the game uses it: textures and shaders drawn, glyphs made, sounds played and stopped.
#include "FuzzSupport.hpp"

#include <kobal/Game/PrefabLoader.hpp>
#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/Window.hpp>

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Sprite.hpp>

namespace
{
std::string inputPath;

void drawTextures(sf::RenderWindow& window)
{
    for (const auto& [id, texture] : kb::AssetManager::textures)
        window.draw(sf::Sprite(*texture->get()));
}

void drawShaders(sf::RenderWindow& window)
{
    const sf::Texture* any =
        kb::AssetManager::textures.empty() ? nullptr : kb::AssetManager::textures.begin()->second->get();
    for (const auto& [id, shader] : kb::AssetManager::shaders)
    {
        sf::RenderStates states(shader->get());
        const sf::Vertex quad[4] = {{{0.f, 0.f}}, {{64.f, 0.f}}, {{64.f, 64.f}}, {{0.f, 64.f}}};
        states.texture = any;
        window.draw(quad, 4, sf::Quads, states);
    }
}

void makeGlyphs()
{
    for (const auto& [id, font] : kb::AssetManager::fonts)
    {
        font->get()->getGlyph(U'A', 24, false);
        font->get()->getGlyph(U'\u00e9', 24, true, 1.f);
        font->get()->getKerning(U'A', U'V', 24);
    }
}

void playSounds()
{
    for (const auto& [id, sound] : kb::AssetManager::sounds)
    {
        sound->setPitch(sound->play(100.f), 1.5f);
        sound->stopAll();
    }
    kb::AssetManager::updateSounds();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::setUp(true);
    inputPath = fuzz::scratchPath("data/fuzz.kbl");
    fuzz::rememberAssets();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::writeFile(inputPath, data, size);
    kb::PrefabLoader::cache.erase(inputPath);
    kb::PrefabLoader::decodeAhead(inputPath);
    const Json::Value document = kb::PrefabLoader::parse(inputPath);
    kb::AssetManager::loadManifest(document, fuzz::scratchPath("data"), inputPath);

    sf::RenderWindow& window = *kb::Window::m_window;
    window.clear();
    drawTextures(window);
    drawShaders(window);
    window.display();
    makeGlyphs();
    playSounds();

    kb::AssetManager::releaseSceneAssets();
    fuzz::forgetNewAssets();
    return 0;
}
