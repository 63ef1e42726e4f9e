// One World step in a busy fight: the field held at 480 live entities — ships of every kind closing in
// from all sides, their bullets, the ship firing and using its moves as the test pilot flies it, the flux
// pickups and explosions of the kills, and every particle they make. Between steps (not timed) the ship
// is topped up so that it never dies, and new ships replace the fallen to keep the field full, as the
// waves do in the game. The second benchmark adds the boss, held in its leech spiral, so that its leeches
// swarm among the ships.
#include "Allocations.hpp"
#include "BenchArena.hpp"

#include "Bullets/BulletEntityBase.hpp"
#include "Effects/ExplosionEffect.hpp"
#include "Enemies/EnemyBasic.hpp"
#include "Enemies/EnemyBossRed.hpp"
#include "Enemies/EnemyHeavy.hpp"
#include "Enemies/EnemyHugger.hpp"
#include "Enemies/EnemyLeech.hpp"
#include "Enemies/EnemyRotary.hpp"
#include "Pickups/Fluxicle.hpp"
#include "Player/PlayerBullet.hpp"
#include "Player/PlayerEntity.hpp"
#include "support/Arena.hpp"
#include "support/LiveEntities.hpp"
#include "support/Pilot.hpp"

#include <kobal/Game/DrawBatch.hpp>
#include <kobal/Game/World.hpp>
#include <kobal/System/Camera.hpp>
#include <kobal/System/Math.hpp>
#include <kobal/System/Random.hpp>
#include <kobal/System/Window.hpp>

#include <SFML/Window/Context.hpp>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>

namespace
{
constexpr std::size_t FieldSize = 480;
// The game's view of the fight: one and a half times the design width.
constexpr float GameZoom = 1.5f;

class BusyFight
{
public:
    explicit BusyFight(bool withBoss) : m_pilot(m_arena.devices)
    {
        if (withBoss)
        {
            const sf::Vector2f place = m_arena.player().worldPosition() + sf::Vector2f(1200.f, 0.f);
            m_boss = kb::World::spawn<EnemyBossRed>();
            test::placeAt(*m_boss.get(), place.x, place.y);
        }
        for (int i = 0; i < 900; ++i) // 15 s: ships in range, kills, pickups and smoke at their usual fill
            script(), BenchArena::update();
    }

    /// Input and new ships for the next step.
    void script()
    {
        PlayerEntity& player = m_arena.player();
        player.m_energy = player.m_maxEnergy;
        holdInSpiral();
        refill(player.worldPosition());
        m_pilot.fly(player);
        m_arena.prepare(m_pilot.aim());
    }

    PlayerEntity& player() const { return m_arena.player(); }

    /// Adds the allocations the last step made to the counters.
    void countAllocations(std::size_t allocations) { add("allocs_per_step", allocations); }

    /// Adds what the last step held to the counters.
    void tally()
    {
        ++m_steps;
        add("entities", kb::World::getEntityCount());
        add("particles", BenchArena::particles());
        add("enemies", test::liveCount<EnemyEntityBase>());
        add("bolts", test::liveCount<PlayerBullet>());
        add("enemy_bullets", test::liveCount<BulletEntityBase>() - test::liveCount<PlayerBullet>());
        add("pickups", test::liveCount<Fluxicle>());
        add("explosions", test::liveCount<ExplosionEffect>());
        if (m_boss.get())
            add("leeches", test::liveCount<EnemyLeech>());
    }

    void report(benchmark::State& state) const
    {
        for (const auto& [name, total] : m_totals)
            state.counters[name] = static_cast<double>(total) / static_cast<double>(m_steps);
        state.counters["budget_ms"] = 1000.0 / 60.0;
    }

private:
    /// New ships, one kind after another, on a ring 700 to 1500 px around the ship and inside the arena.
    /// One per step at most, as a ship's companions join a step after it: the field stays near its size.
    void refill(sf::Vector2f around)
    {
        if (kb::World::getEntityCount() < FieldSize)
        {
            const float angle = kb::random(0.f, 2.f * kb::math::Pi);
            sf::Vector2f place =
                around + kb::random(700.f, 1500.f) * sf::Vector2f(std::cos(angle), std::sin(angle));
            if (kb::math::length(place) > 5000.f)
                place = 5000.f * kb::math::normalized(place);
            spawnNext(place);
        }
    }

    /// The boss never falls and never leaves its spiral: one ends, the next begins.
    void holdInSpiral()
    {
        EnemyBossRed* boss = m_boss.get();
        if (!boss)
            return;
        boss->m_health = boss->m_maxHealth;
        if (boss->m_phase != BossPhase::SpawnLeeches)
        {
            boss->m_phase = BossPhase::SpawnLeeches;
            boss->m_leechCount = 0;
        }
    }

    void spawnNext(sf::Vector2f place)
    {
        kb::Entity* ship = nullptr;
        switch (m_nextKind++ % 5)
        {
        case 0:
            ship = kb::World::spawn<EnemyBasic>();
            break;
        case 1:
            ship = kb::World::spawn<EnemyHeavy>();
            break;
        case 2:
            ship = kb::World::spawn<EnemyLeech>();
            break;
        case 3:
            ship = kb::World::spawn<EnemyRotary>();
            break;
        default:
            ship = kb::World::spawn<EnemyHugger>();
            break;
        }
        test::placeAt(*ship, place.x, place.y);
    }

    void add(const std::string& name, std::size_t value) { m_totals[name] += value; }

    BenchArena m_arena;
    test::Pilot m_pilot;
    kb::EntityRef<EnemyBossRed> m_boss;
    unsigned m_nextKind = 0;
    long long m_steps = 0;
    std::map<std::string, std::size_t> m_totals;
};

// The step alone is timed, by hand: pausing the benchmark's own timer asks the system for the thread's
// processor time each time, which costs more than the step itself under Wine.
void runFight(benchmark::State& state, bool withBoss)
{
    const sf::Context context;
    BusyFight fight(withBoss);
    for (auto _ : state)
    {
        fight.script();
        const std::size_t allocationsBefore = allocationsSoFar();
        const auto stepStarted = std::chrono::steady_clock::now();
        BenchArena::update();
        const std::chrono::duration<double> step = std::chrono::steady_clock::now() - stepStarted;
        state.SetIterationTime(step.count());
        fight.countAllocations(allocationsSoFar() - allocationsBefore);
        fight.tally();
    }
    fight.report(state);
}

// What one queued pass of the draw batch would at best cost: a draw call per distinct key of merged quads
// (depth, texture, shader, blend mode), and one per drawable or text, which keep their place.
std::size_t distinctBatchKeys()
{
    std::set<std::tuple<int, const sf::Texture*, const sf::Shader*, int, int, int, int, int, int>> quadKeys;
    std::size_t others = 0;
    for (std::size_t i = 0; i < kb::DrawBatch::size(); ++i)
    {
        const kb::DrawBatch::Record& record = kb::DrawBatch::record(i);
        if (record.kind != kb::DrawBatch::Quads)
        {
            ++others;
            continue;
        }
        const sf::BlendMode& blend = record.blendMode;
        quadKeys.emplace(record.depth, record.texture, record.shader, blend.colorSrcFactor,
                         blend.colorDstFactor, blend.colorEquation, blend.alphaSrcFactor,
                         blend.alphaDstFactor, blend.alphaEquation);
    }
    return quadKeys.size() + others;
}
} // namespace

static void busyFightStep(benchmark::State& state)
{
    runFight(state, false);
}
BENCHMARK(busyFightStep)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1800)
    ->Repetitions(3)
    ->ReportAggregatesOnly();

// A whole busy frame in a 1280 × 720 window: the step, then the world and interface passes drawn with the
// camera on the ship at the game's zoom. Counts the draw calls that reach the window against the distinct
// batch keys of the two passes, and the allocations of drawing alone once warm (the first frames make
// the glyph pages and grow the batch's vertex arrays).
class BusyFrame
{
public:
    explicit BusyFrame(BusyFight& fight) : m_fight(fight) {}

    void step()
    {
        BenchArena::update();
        kb::Camera::position = -m_fight.player().worldPosition();
        kb::Camera::zoom = GameZoom;
        kb::Camera::applyViewSize();
    }

    void draw(sf::RenderWindow& window)
    {
        const std::size_t callsBefore = kb::DrawBatch::drawCalls();
        window.clear();
        window.setView(kb::Camera::worldView);
        for (const bool interface : {false, true})
        {
            const std::size_t allocationsBefore = allocationsSoFar();
            interface ? kb::World::drawInterface() : kb::World::draw();
            m_allocations += allocationsSoFar() - allocationsBefore;
            m_keys += distinctBatchKeys();
        }
        m_drawCalls += kb::DrawBatch::drawCalls() - callsBefore;
        window.display();
    }

    void report(benchmark::State& state) const
    {
        const auto perFrame = [&](std::size_t total)
        { return static_cast<double>(total) / static_cast<double>(state.iterations()); };
        state.counters["draw_calls"] = perFrame(m_drawCalls);
        state.counters["batch_keys"] = perFrame(m_keys);
        state.counters["draw_allocs"] = perFrame(m_allocations);
    }

private:
    BusyFight& m_fight;
    std::size_t m_drawCalls = 0;
    std::size_t m_keys = 0;
    std::size_t m_allocations = 0;
};

static void busyFightFrame(benchmark::State& state)
{
    kb::Window::create(4, sf::VideoMode(1280, 720), "bench", 0, 1920);
    {
        sf::RenderWindow& window = *kb::Window::m_window;
        BusyFight fight(false);
        BusyFrame warmUp(fight);
        for (int i = 0; i < 60; ++i)
            fight.script(), warmUp.step(), warmUp.draw(window);

        BusyFrame frame(fight);
        for (auto _ : state)
        {
            state.PauseTiming();
            fight.script();
            state.ResumeTiming();
            frame.step();
            frame.draw(window);
            state.PauseTiming();
            fight.tally();
            state.ResumeTiming();
        }
        frame.report(state);
        fight.report(state);
    }
    kb::Window::destroy();
}
BENCHMARK(busyFightFrame)->Unit(benchmark::kMillisecond)->Iterations(300)->UseRealTime();

static void busyFightWithTheLeechSpiral(benchmark::State& state)
{
    runFight(state, true);
}
BENCHMARK(busyFightWithTheLeechSpiral)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1800)
    ->Repetitions(3)
    ->ReportAggregatesOnly();
