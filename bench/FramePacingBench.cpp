// The cost of measuring vertical sync, which every new window pays in the game. Needs a display (run under
// xvfb-run); the virtual display has no vertical sync, so this times the quick answer.
#include <kobal/System/Window.hpp>

#include <benchmark/benchmark.h>

namespace
{
// Benchmarks time the work of a frame: measured, the virtual display's missing vertical sync would give
// every window a frame limit, and each display() would sleep to 60 frames per second.
const bool vsyncAssumed = []
{
    kb::Window::setVsyncProbe([](sf::RenderWindow&) { return true; });
    return true;
}();
} // namespace

static void vsyncProbe(benchmark::State& state)
{
    kb::Window::create(4, sf::VideoMode(1280, 720), "bench", 0, 1920);
    bool synced = vsyncAssumed;
    for (auto _ : state)
        synced = kb::Window::measureVsync(*kb::Window::m_window);
    state.counters["synced"] = synced ? 1.0 : 0.0;
    kb::Window::destroy();
}
BENCHMARK(vsyncProbe)->Unit(benchmark::kMillisecond)->UseRealTime();
