// From nothing to the game's first interactive frame, in a new process each time: program loading, the
// settings, GPU checks, the window and its vertical sync probe, the loading screen, every asset of the
// level, the first scene and its first frame. Needs a display (run under xvfb-run) and the repository root
// as working directory, where data/ is.
#include "StartOnce.hpp"

#include "GameScene.hpp"

#include <kobal/Game/PrefabLoader.hpp>
#include <kobal/System/SceneManager.hpp>
#include <kobal/System/Settings.hpp>
#include <kobal/System/Window.hpp>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
// The child says "ready" on its own descriptor: the game's reports may go to standard output.
constexpr int ReadyDescriptor = 3;
} // namespace

int startOnce()
{
    kb::Window::setVsyncProbe(nullptr); // measured, as the game does
    const std::string settings = "/tmp/orvane-start-once-" + std::to_string(getpid()) + ".cfg";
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
    const ssize_t written = write(ReadyDescriptor, "ready\n", 6);
    _exit(written == 6 ? 0 : 1); // the tear-down is not part of starting
}

namespace
{
// Runs one start in a child process; the seconds until it said "ready", or a negative number on failure.
double timeOneStart()
{
    int ready[2];
    if (pipe(ready) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, ready[0]); // first: it may be descriptor 3 itself
    posix_spawn_file_actions_adddup2(&actions, ready[1], ReadyDescriptor);
    char program[] = "/proc/self/exe";
    char argument[32];
    std::snprintf(argument, sizeof argument, "%s", StartOnceArgument);
    char* arguments[] = {program, argument, nullptr};

    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program, &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ready[1]);
    char said[16] = {};
    const ssize_t length = spawned == 0 ? read(ready[0], said, sizeof said - 1) : -1;
    const auto end = std::chrono::steady_clock::now();
    close(ready[0]);
    int status = 0;
    if (spawned == 0)
        waitpid(child, &status, 0);
    if (length <= 0 || std::string(said) != "ready\n" || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::chrono::duration<double>(end - start).count();
}
} // namespace

static void startFromNothing(benchmark::State& state)
{
    for (auto _ : state)
    {
        const double seconds = timeOneStart();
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
