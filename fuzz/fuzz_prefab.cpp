// Fuzzes the prefab loader with every component block. Each input is a prefab file in the scratch copy of
// data/, loaded into two entities of a live World: the second finds the first by its tag, as companions
// find the player. Beside them live the real player ship and a tagged entity without components, as code
// makes them, so that "parent" can name either. Then three simulation steps and one drawn frame.
#include "FuzzSupport.hpp"

#include <kobal/Game/Entity.hpp>
#include <kobal/Game/PrefabLoader.hpp>
#include <kobal/Game/World.hpp>
#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/Camera.hpp>
#include <kobal/System/Random.hpp>
#include <kobal/System/SceneManager.hpp>
#include <kobal/System/Window.hpp>

#include <SFML/Graphics/RenderWindow.hpp>

namespace
{
std::string inputPath;

void drawFrame()
{
    sf::RenderWindow& window = *kb::Window::m_window;
    window.clear();
    window.setView(kb::Camera::worldView);
    kb::World::draw();
    window.setView(window.getDefaultView());
    kb::World::drawInterface();
    window.display();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::setUp(true);
    inputPath = fuzz::scratchPath("data/fuzz.kbl");
    // The game's catalogue, registered once as the game does.
    kb::PrefabLoader::parse(fuzz::scratchPath("data/assets.kbl"));
    fuzz::rememberAssets();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::writeFile(inputPath, data, size);
    kb::PrefabLoader::cache.erase(inputPath);
    kb::reseedRandom(1);
    kb::SceneManager::paused = false;
    kb::World::init({0.f, 0.f});

    kb::World::spawn<kb::Entity>()->m_tag = "bare";
    kb::PrefabLoader::load(fuzz::scratchPath("data/actors/player.kbl"), kb::World::spawn<kb::Entity>());
    for (int copy = 0; copy < 2; ++copy)
        kb::PrefabLoader::load(inputPath, kb::World::spawn<kb::Entity>());
    for (int step = 0; step < 3; ++step)
    {
        fuzz::advanceStep();
        kb::AssetManager::updateSounds();
        kb::World::update();
    }
    drawFrame();

    kb::World::shutdown();
    fuzz::forgetNewAssets();
    fuzz::refreshFonts();
    return 0;
}
