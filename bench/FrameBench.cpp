// Start-up and frame costs of the presentation layer. Needs a display (run under xvfb-run) and the
// repository root as working directory, where data/ is.
#include "Scene/GameScene.hpp"

#include <kobal/Game/PrefabLoader.hpp>
#include <kobal/Game/World.hpp>
#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/Camera.hpp>
#include <kobal/System/SceneManager.hpp>
#include <kobal/System/Settings.hpp>
#include <kobal/System/Window.hpp>

#include <SFML/Graphics/RenderWindow.hpp>

#include <benchmark/benchmark.h>

namespace
{
kb::StartupSettings windowOf(unsigned width, unsigned height)
{
    kb::StartupSettings settings;
    settings.videoMode = sf::VideoMode(width, height);
    settings.viewWidth = 1920;
    settings.title = "bench";
    settings.antialiasingLevel = 2;
    return settings;
}

void tearDown()
{
    kb::SceneManager::destroyScenes();
    kb::World::shutdown();
    kb::Window::destroy();
    kb::AssetManager::releaseAll();
    kb::PrefabLoader::cache.clear(); // the next level reads the catalogue again
}
} // namespace

// From nothing to the first composed frame on screen: GPU checks, window, loading screen, post-processing
// resources, cursor, music, the first scene, one frame.
static void startToFirstFrame(benchmark::State& state)
{
    for (auto _ : state)
    {
        kb::PrefabLoader::decodeAhead(GameScene::Catalogue); // as the game prepares its start
        kb::SceneManager manager;
        manager.init(windowOf(1920, 1080));
        kb::SceneManager::setScene(new GameScene());
        manager.render();
        kb::Window::m_window->setActive(true);
        state.PauseTiming();
        tearDown();
        state.ResumeTiming();
    }
}
BENCHMARK(startToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseRealTime();

// One whole frame, post-processing pass included, at two window sizes.
static void composedFrame(benchmark::State& state)
{
    kb::SceneManager manager;
    manager.init(windowOf(static_cast<unsigned>(state.range(0)), static_cast<unsigned>(state.range(1))));
    kb::SceneManager::setScene(new GameScene());
    for (auto _ : state)
        manager.render();
    tearDown();
}
BENCHMARK(composedFrame)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole frame with the screen effects turned off in the settings, as a player on a slow machine would:
// the difference to composedFrame is what that saves.
static void composedFrameWithoutScreenEffects(benchmark::State& state)
{
    kb::SceneManager manager;
    manager.init(windowOf(static_cast<unsigned>(state.range(0)), static_cast<unsigned>(state.range(1))));
    kb::SceneManager::setScene(new GameScene());
    kb::Settings::setScreenEffects(false);
    for (auto _ : state)
        manager.render();
    kb::Settings::root = Json::Value();
    tearDown();
}
BENCHMARK(composedFrameWithoutScreenEffects)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same frame without the post-processing pass (the screen copy and its shaded quad) and without the
// cursor: the world pass, the interface pass and the menu over them, straight into the window. The
// difference to composedFrame is what the post pass costs.
static void plainFrame(benchmark::State& state)
{
    kb::SceneManager manager;
    manager.init(windowOf(static_cast<unsigned>(state.range(0)), static_cast<unsigned>(state.range(1))));
    kb::SceneManager::setScene(new GameScene());
    sf::RenderWindow& window = *kb::Window::m_window;
    const sf::Vector2f size(window.getSize());
    const sf::View pixels(sf::FloatRect(0.f, 0.f, size.x, size.y));
    for (auto _ : state)
    {
        window.clear(sf::Color::Black);
        window.setView(kb::Camera::shakenView());
        kb::World::draw();
        window.setView(pixels);
        kb::World::drawInterface();
        kb::SceneManager::currentScene()->draw();
        if (kb::SceneManager::overlayScene())
            kb::SceneManager::overlayScene()->draw();
        window.display();
    }
    tearDown();
}
BENCHMARK(plainFrame)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->UseRealTime();
