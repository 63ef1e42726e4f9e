#include <kobal/System/PausableClock.hpp>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

// Pausing walks every live clock: scenes, entities and components each keep some. At the game's cap of
// 480 entities with two clocks each plus their components' clocks, a pause touches a few thousand.
static void pauseAndResumeAll(benchmark::State& state)
{
    std::vector<std::unique_ptr<kb::PausableClock>> clocks;
    for (int64_t i = 0; i < state.range(0); ++i)
        clocks.push_back(std::make_unique<kb::PausableClock>());
    for (auto _ : state)
    {
        kb::PausableClock::pauseAll();
        kb::PausableClock::resumeAll();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(pauseAndResumeAll)->Arg(100)->Arg(2000);

// Entities are created and destroyed all game long; each one adds and removes its clocks.
static void createAndDestroyAmongMany(benchmark::State& state)
{
    std::vector<std::unique_ptr<kb::PausableClock>> clocks;
    for (int64_t i = 0; i < state.range(0); ++i)
        clocks.push_back(std::make_unique<kb::PausableClock>());
    for (auto _ : state)
    {
        kb::PausableClock clock;
        benchmark::DoNotOptimize(clock.getElapsedTime());
    }
}
BENCHMARK(createAndDestroyAmongMany)->Arg(100)->Arg(2000);

static void readElapsedTime(benchmark::State& state)
{
    kb::PausableClock clock;
    for (auto _ : state)
        benchmark::DoNotOptimize(clock.getElapsedTime());
}
BENCHMARK(readElapsedTime);
