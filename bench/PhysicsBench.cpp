// The physics side of one World update at the game's cap: 480 dynamic circle bodies, a third of them
// bullets with continuous collision, spread over a 6800-pixel disc.
#include <kobal/Game/Components/Physics.hpp>
#include <kobal/Game/Components/Transform.hpp>
#include <kobal/Game/PrefabBlock.hpp>
#include <kobal/Game/World.hpp>
#include <kobal/System/Random.hpp>

#include <benchmark/benchmark.h>

#include <json/value.h>

#include <cmath>

namespace
{
constexpr int Bodies = 480;

std::vector<kb::Physics*> populate()
{
    // The fixed seed repeats the draws below, so both benchmarks, and each new call of this
    // function, start from the same positions and velocities.
    kb::reseedRandom(46);
    std::vector<kb::Physics*> bodies;
    for (int i = 0; i < Bodies; ++i)
    {
        const bool bullet = i % 3 == 0;
        Json::Value block(Json::objectValue);
        block["shape"] = "circle";
        block["bodytype"] = "dynamic";
        block["radius"] = bullet ? 6 : 24;
        block["bullet"] = bullet;
        block["density"] = 1;

        kb::Entity* entity = kb::World::spawn<kb::Entity>();
        const float angle = kb::random(0.f, 6.2831853f);
        // The square root spreads the bodies evenly by area; a plain random factor would crowd the
        // centre. A draw of 0.25 gives 1700, half the radius, and that inner circle holds a
        // quarter of the disc's area.
        const float distance = 3400.f * std::sqrt(kb::random(0.f, 1.f));
        auto* transform = entity->attachComponent(new kb::Transform());
        transform->m_position = {std::cos(angle) * distance, std::sin(angle) * distance};
        auto* physics = entity->attachComponent(new kb::Physics());
        physics->parsePrefab(kb::PrefabBlock(block, "bench", "physics"));
        physics->addVelocity(kb::random(0.f, 6.2831853f), bullet ? 40.f : 5.f);
        bodies.push_back(physics);
    }
    // This first update runs before the caller's timed loop, so work done only once for new bodies
    // stays out of the measurement.
    kb::World::update();
    return bodies;
}
} // namespace

static void worldUpdateWithBodies(benchmark::State& state)
{
    kb::World::init({0.f, 0.f});
    populate();
    for (auto _ : state)
        kb::World::update();
    kb::World::shutdown();
}
BENCHMARK(worldUpdateWithBodies)->Unit(benchmark::kMicrosecond);

static void queryAreaAmongBodies(benchmark::State& state)
{
    kb::World::init({0.f, 0.f});
    const std::vector<kb::Physics*> bodies = populate();
    std::size_t i = 0, found = 0;
    for (auto _ : state)
    {
        // Each pass asks the next body and wraps after the last, so the mean is not tied to one
        // body's surroundings; the running sum also feeds the counter below.
        found += bodies[i++ % bodies.size()]->queryArea(500.f).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["found_per_query"] = static_cast<double>(found) / static_cast<double>(state.iterations());
    kb::World::shutdown();
}
BENCHMARK(queryAreaAmongBodies)->Unit(benchmark::kMicrosecond);
