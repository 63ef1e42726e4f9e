// A start as a player meets it: the game in a new process, from nothing to the first frame of its main menu
// (program loading, the settings, GPU checks, the window and its vertical sync probe, the loading screen,
// the assets, the first scene and its first frame), and its own memory after a rest at that menu. Each is
// measured beside the floor of this machine, a bare SFML window doing the least of that frame
// (floor/main.cpp), started the same way. Needs a display (run under xvfb-run) and the repository root as
// working directory, where data/ is.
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
#include <thread>

namespace
{
/// Before each start: what the one before freed and warmed has settled, as between two starts by a player.
constexpr auto PauseBeforeAStart = std::chrono::seconds(2);

std::string floorProgram()
{
    const std::filesystem::path bench = std::filesystem::u8path(thisProgram());
    return (bench.parent_path() / ("orvane_floor" + bench.extension().u8string())).u8string();
}

StartMeasure loneStart(const std::string& program, const char* argument)
{
    std::this_thread::sleep_for(PauseBeforeAStart);
    return measureOneStart(program, argument);
}
} // namespace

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
    sayReady();

    const auto rested = std::chrono::steady_clock::now() + std::chrono::duration<double>(RestSeconds);
    while (std::chrono::steady_clock::now() < rested)
        manager.frame();
    std::remove(settings.c_str());
    sayMemoryAndEnd(); // the tear-down is not part of starting
}

// The game's start and the floor's in turn, one process at a time, each after a pause: the manual time is
// the game's start, the counters the floor's and the ratios, so that both come from the same minutes of the
// same machine.
static void loneStartAgainstTheFloor(benchmark::State& state)
{
    const std::string game = thisProgram();
    const std::string floor = floorProgram();
    for (auto _ : state)
    {
        const StartMeasure bare = loneStart(floor, FloorOnceArgument);
        const StartMeasure ours = loneStart(game, StartOnceArgument);
        if (bare.seconds < 0 || ours.seconds < 0)
        {
            state.SkipWithError(bare.seconds < 0 ? "the floor program did not start"
                                                 : "the game did not start");
            break;
        }
        state.SetIterationTime(ours.seconds);
        state.counters["floor_ms"] = 1000.0 * bare.seconds;
        state.counters["start_ratio"] = ours.seconds / bare.seconds;
        state.counters["memory_MiB"] = ours.ownMemoryKiB / 1024.0;
        state.counters["floor_memory_MiB"] = bare.ownMemoryKiB / 1024.0;
        state.counters["memory_ratio"] = ours.ownMemoryKiB / bare.ownMemoryKiB;
    }
}
BENCHMARK(loneStartAgainstTheFloor)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(9)
    ->UseManualTime()
    ->ReportAggregatesOnly(false);
