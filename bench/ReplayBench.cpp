#include "support/ActionStreams.hpp"

#include "Replay/DataHash.hpp"
#include "Replay/ReplayFile.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace
{
constexpr std::uint32_t Minutes = 30;

Replay busyRun(bool pad)
{
    const std::uint32_t steps = Minutes * 60 * StepsPerDigest;
    Replay replay;
    replay.header.gameVersion = "0.1";
    replay.header.steps = steps;
    replay.actions = pad ? test::busyPadRun(steps, 1) : test::busyMouseRun(steps, 1);
    replay.digests.assign(steps / StepsPerDigest, 0x9E3779B97F4A7C15ull);
    return replay;
}
} // namespace

// A 30-minute fight at the keyboard and mouse (0) or with a pad (1): the time to write it, and the file's
// size, in all and per minute of play.
static void encodeBusyReplay(benchmark::State& state)
{
    const Replay replay = busyRun(state.range(0) == 1);
    std::size_t size = 0;
    for (auto _ : state)
        size = encodeReplay(replay).size();
    state.counters["KB"] = static_cast<double>(size) / 1024.0;
    state.counters["KB_per_minute"] = static_cast<double>(size) / 1024.0 / Minutes;
}
BENCHMARK(encodeBusyReplay)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

static void decodeBusyReplay(benchmark::State& state)
{
    const std::string bytes = encodeReplay(busyRun(state.range(0) == 1));
    for (auto _ : state)
    {
        Replay replay;
        std::string reason;
        benchmark::DoNotOptimize(decodeReplay(bytes, ReplayParts::All, replay, reason));
    }
}
BENCHMARK(decodeBusyReplay)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The game's data/ (run from the repository root), read from the file cache after the first time.
static void hashTheGamesData(benchmark::State& state)
{
    std::uintmax_t bytes = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("data"))
        if (entry.is_regular_file())
            bytes += entry.file_size();
    for (auto _ : state)
        benchmark::DoNotOptimize(datahash::hashFolder("data").hash);
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
}
BENCHMARK(hashTheGamesData)->Unit(benchmark::kMillisecond)->UseRealTime();
