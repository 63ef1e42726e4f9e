// Loading costs of the game's content. Needs a display (run under xvfb-run) and the repository root as
// working directory, where data/ is.
#include "Scene/GameScene.hpp"

#include <kobal/Game/PrefabLoader.hpp>
#include <kobal/Game/World.hpp>
#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/SceneManager.hpp>
#include <kobal/System/Window.hpp>

#include <SFML/Window/Context.hpp>

#include <benchmark/benchmark.h>

// The whole asset catalogue: every texture decoded and uploaded, every sound decoded, the font and the
// shaders compiled.
static void loadCatalogue(benchmark::State& state)
{
    const sf::Context context;
    for (auto _ : state)
    {
        kb::PrefabLoader::parse("data/assets.kbl");
        state.PauseTiming();
        kb::AssetManager::releaseAll();
        kb::PrefabLoader::cache.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(loadCatalogue)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The level as the game builds it at start-up, the catalogue included: player, station and forges,
// backdrop, 260 asteroids, interface, shared effects and the menus.
static void loadLevel(benchmark::State& state)
{
    kb::SceneManager manager;
    kb::StartupSettings settings;
    settings.videoMode = sf::VideoMode(1280, 720);
    settings.viewWidth = 1920;
    manager.init(settings);
    for (auto _ : state)
    {
        kb::SceneManager::setScene(new GameScene());
        state.PauseTiming();
        kb::SceneManager::destroyScenes();
        kb::World::clearEntities();
        kb::AssetManager::releaseAll();
        kb::PrefabLoader::cache.clear();
        state.ResumeTiming();
    }
    kb::World::shutdown();
    kb::Window::destroy();
}
BENCHMARK(loadLevel)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
