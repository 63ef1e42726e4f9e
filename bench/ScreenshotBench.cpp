// What a screenshot costs: the copy of the composed frame that the main thread makes, and the encoding and
// writing that the screenshot writer's thread does. Needs a display (run under xvfb-run) and the repository
// root as working directory, where data/ is.
#include "Scene/GameScene.hpp"
#include "Screenshots/ScreenshotWriter.hpp"

#include <kobal/Game/PrefabLoader.hpp>
#include <kobal/Game/World.hpp>
#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/Assets/EncodedPicture.hpp>
#include <kobal/System/SceneManager.hpp>
#include <kobal/System/Window.hpp>

#include <SFML/Graphics/Image.hpp>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace
{
/// The main menu over the level, 1920 x 1080, as the game opens it.
class MenuAt1080
{
public:
    MenuAt1080()
    {
        kb::StartupSettings settings;
        settings.videoMode = sf::VideoMode(1920, 1080);
        settings.viewWidth = 1920;
        settings.title = "bench";
        settings.antialiasingLevel = 2;
        kb::PrefabLoader::decodeAhead(GameScene::Catalogue); // as the game prepares its start
        manager.init(settings);
        kb::SceneManager::setScene(new GameScene());
        // Steps take the level's entities into the World, and fade the menu in.
        for (int i = 0; i < 120; ++i)
        {
            manager.step();
            manager.render();
        }
    }
    ~MenuAt1080()
    {
        kb::SceneManager::destroyScenes();
        kb::World::shutdown();
        kb::Window::destroy();
        kb::AssetManager::releaseAll();
        kb::PrefabLoader::cache.clear();
    }

    sf::Image capture()
    {
        sf::Image frame;
        kb::SceneManager::captureNextFrame([&](const sf::Image& image) { frame = image; });
        manager.render();
        return frame;
    }

    kb::SceneManager manager;
};
} // namespace

// A frame that is captured, against composedFrame's 1920 x 1080 in FrameBench.cpp: the difference is what
// the main thread spends on a screenshot.
static void capturedFrame(benchmark::State& state)
{
    MenuAt1080 menu;
    for (auto _ : state)
    {
        kb::SceneManager::captureNextFrame([](const sf::Image& frame) { benchmark::DoNotOptimize(&frame); });
        menu.manager.render();
    }
}
BENCHMARK(capturedFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frames uncaptured, in the same run.
static void uncapturedFrame(benchmark::State& state)
{
    MenuAt1080 menu;
    for (auto _ : state)
        menu.manager.render();
}
BENCHMARK(uncapturedFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The main menu's frame encoded as the writer encodes it; its size in bytes is the counter.
static void encodeScreenshot(benchmark::State& state)
{
    const sf::Image frame = MenuAt1080().capture();
    std::string png;
    for (auto _ : state)
        kb::encodePng(frame.getPixelsPtr(), frame.getSize().x, frame.getSize().y, png);
    state.counters["bytes"] = static_cast<double>(png.size());
}
BENCHMARK(encodeScreenshot)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole of the writer's work for one picture: the folder, the encoding, the file on the disk.
static void writeScreenshot(benchmark::State& state)
{
    const sf::Image frame = MenuAt1080().capture();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "orvane-bench-screenshots";
    int count = 0;
    for (auto _ : state)
    {
        const ScreenshotResult result =
            ScreenshotWriter::write(frame, folder.u8string(), "orvane-bench-" + std::to_string(count++));
        if (!result.saved)
            state.SkipWithError(result.problem.c_str());
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(writeScreenshot)->Unit(benchmark::kMillisecond)->UseRealTime();
