// From nothing to the game's first interactive frame, in a new process each time: program loading, the
// settings, GPU checks, the window and its vertical sync probe, the loading screen, every asset of the
// level, the first scene and its first frame. Needs a display (run under xvfb-run) and the repository root
// as working directory, where data/ is.
#include "ChildProcess.hpp"
#include "StartOnce.hpp"

#include "Scene/GameScene.hpp"

#include <kobal/Game/PrefabLoader.hpp>
#include <kobal/System/SceneManager.hpp>
#include <kobal/System/Settings.hpp>
#include <kobal/System/Window.hpp>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

int startOnce()
{
    kb::Window::setVsyncProbe(nullptr); // measured, as the game does
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    const std::string settings =
        (std::filesystem::temp_directory_path() / ("orvane-start-once-" + std::to_string(stamp) + ".cfg"))
            .string();
    kb::Settings::fileName = settings;
    kb::Settings::load();
    kb::PrefabLoader::decodeAhead(GameScene::Catalogue); // as the game prepares its start

    kb::StartupSettings window;
    window.videoMode = sf::VideoMode(1920, 1080);
    window.viewWidth = 1920;
    window.title = "Orvane";
    window.antialiasingLevel = 2;
    kb::SceneManager manager;
    if (!manager.init(window))
        return 1;
    kb::SceneManager::setScene(new GameScene());
    manager.render();

    std::remove(settings.c_str());
    sayReadyAndEnd(); // the tear-down is not part of starting
}

static void startFromNothing(benchmark::State& state)
{
    for (auto _ : state)
    {
        const double seconds = timeOneStart(StartOnceArgument);
        if (seconds < 0)
        {
            state.SkipWithError("the game did not start");
            break;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(startFromNothing)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(9)
    ->UseManualTime()
    ->ReportAggregatesOnly(false);
