// One simulation step of a running fight's own side: the ship flying a square, its cannon firing on every
// update it can, a charge every 70 updates and a lash every 45, so that bolts, engine smoke, charge
// sparks, the lash's trail and impact bursts are all alive. The script between steps is not timed.
#include "BenchArena.hpp"

#include "Player/PlayerBullet.hpp"
#include "Player/PlayerEntity.hpp"
#include "support/LiveEntities.hpp"

#include <SFML/Window/Context.hpp>

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
class Flight
{
public:
    Flight()
    {
        m_arena.devices.pressButton(sf::Mouse::Left);
        for (int i = 0; i < 600; ++i) // two rounds of the script: every effect at its usual fill
            script(), m_arena.update();
    }

    /// Input for the next step: fly a square, aim ahead, keep the ship topped up.
    void script()
    {
        ++m_count;
        static const sf::Keyboard::Key legs[] = {sf::Keyboard::D, sf::Keyboard::S, sf::Keyboard::A,
                                                 sf::Keyboard::W};
        const int leg = static_cast<int>(m_count / 120) % 4;
        for (int i = 0; i < 4; ++i)
            i == leg ? m_arena.devices.pressKey(legs[i]) : m_arena.devices.releaseKey(legs[i]);
        toggle(m_count % 70 == 0, sf::Mouse::Right);
        if (m_count % 45 == 0)
            m_arena.devices.pressKey(sf::Keyboard::E);
        else
            m_arena.devices.releaseKey(sf::Keyboard::E);
        PlayerEntity& player = m_arena.player();
        player.m_energy = player.m_maxEnergy;
        const float turn = static_cast<float>(m_count) * 0.02f;
        m_arena.prepare(player.worldPosition() + 800.f * sf::Vector2f(std::cos(turn), std::sin(turn)));
    }

private:
    void toggle(bool down, sf::Mouse::Button button)
    {
        down ? m_arena.devices.pressButton(button) : m_arena.devices.releaseButton(button);
    }

    BenchArena m_arena;
    long long m_count = 0;
};
} // namespace

static void playerFlyingAndFiring(benchmark::State& state)
{
    const sf::Context context;
    Flight flight;
    std::size_t entities = 0, particles = 0, bolts = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        flight.script();
        state.ResumeTiming();
        BenchArena::update();
        state.PauseTiming();
        entities += kb::World::getEntityCount();
        particles += BenchArena::particles();
        bolts += test::liveCount<PlayerBullet>();
        state.ResumeTiming();
    }
    const double steps = static_cast<double>(state.iterations());
    state.counters["entities"] = entities / steps;
    state.counters["particles"] = particles / steps;
    state.counters["bolts"] = bolts / steps;
    state.counters["budget_ms"] = 1000.0 / 60.0;
}
BENCHMARK(playerFlyingAndFiring)->Unit(benchmark::kMillisecond)->Iterations(1200);
