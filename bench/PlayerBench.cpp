// One simulation step of a running fight's own side: the ship flying a square, its cannon firing on every
// update it can, a charge every 70 updates and a lash every 45, so that bolts, engine smoke, charge
// sparks, the lash's trail and impact bursts are all alive. Needs a display (run under xvfb-run) and the
// repository root as working directory, where data/ is. Steps run on a manual clock at 1/60 s, as in the
// game; the script between steps is not timed.
#include "Bullets/PlayerBullet.hpp"
#include "GameGlobals.hpp"
#include "Level.hpp"
#include "Player/PlayerEntity.hpp"
#include "support/ManualTime.hpp"
#include "support/ScriptedDevices.hpp"

#include <kobal/Game/Components/ParticleComponent.hpp>
#include <kobal/Game/PrefabLoader.hpp>
#include <kobal/Game/World.hpp>
#include <kobal/Services.hpp>
#include <kobal/System/Camera.hpp>
#include <kobal/System/Input.hpp>
#include <kobal/System/Random.hpp>
#include <kobal/System/SceneManager.hpp>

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
        kb::SceneManager::paused = false;
        kb::World::init({0.f, 0.f});
        kb::PrefabLoader::parse("data/assets.kbl");
        m_player = kb::World::spawn<PlayerEntity>();
        level::spawnSharedEffects(*GameGlobals::get());
        m_player->beginSpawn();
        kb::reseedRandom(7);
        while (m_player->m_state != PlayerState::Playing)
            step();
        m_devices.pressButton(sf::Mouse::Left);
        for (int i = 0; i < 600; ++i) // two rounds of the script: every effect at its usual fill
            script(), step();
    }

    ~Flight()
    {
        kb::shutdownServices();
        *GameGlobals::get() = GameGlobals();
    }

    /// Input for the next step: fly a square, aim ahead, keep the ship topped up.
    void script()
    {
        ++m_count;
        static const sf::Keyboard::Key legs[] = {sf::Keyboard::D, sf::Keyboard::S, sf::Keyboard::A,
                                                 sf::Keyboard::W};
        const int leg = static_cast<int>(m_count / 120) % 4;
        for (int i = 0; i < 4; ++i)
            i == leg ? m_devices.pressKey(legs[i]) : m_devices.releaseKey(legs[i]);
        toggle(m_count % 70 == 0, sf::Mouse::Right);
        if (m_count % 45 == 0)
            m_devices.pressKey(sf::Keyboard::E);
        else
            m_devices.releaseKey(sf::Keyboard::E);
        m_player->m_energy = m_player->m_maxEnergy;
        const float turn = static_cast<float>(m_count) * 0.02f;
        m_aim = m_player->worldPosition() + 800.f * sf::Vector2f(std::cos(turn), std::sin(turn));
    }

    void step()
    {
        m_time.advance(test::ManualTime::stepLength(m_count + 1));
        sf::Event event;
        while (m_devices.pollEvent(event))
            kb::Input::handleEvent(event);
        kb::Camera::position = -m_aim; // no window: the mouse sits at the centre of the view
        kb::World::update();
        kb::Input::forgetUnreadPresses();
    }

    std::size_t particles() const
    {
        std::size_t count = 0;
        for (const auto& entity : kb::World::getEntities())
            if (entity->hasComponent<kb::ParticleComponent>())
                if (const kb::ParticleSystem* system =
                        entity->getComponent<kb::ParticleComponent>()->getSystem())
                    count += system->particleCount();
        return count;
    }

private:
    void toggle(bool down, sf::Mouse::Button button)
    {
        down ? m_devices.pressButton(button) : m_devices.releaseButton(button);
    }

    test::ManualTime m_time;
    test::ScriptedDevices m_devices;
    PlayerEntity* m_player = nullptr;
    sf::Vector2f m_aim;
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
        flight.step();
        state.PauseTiming();
        entities += kb::World::getEntityCount();
        particles += flight.particles();
        for (const auto& entity : kb::World::getEntities())
            bolts += dynamic_cast<const PlayerBullet*>(entity.get()) ? 1 : 0;
        state.ResumeTiming();
    }
    const double steps = static_cast<double>(state.iterations());
    state.counters["entities"] = entities / steps;
    state.counters["particles"] = particles / steps;
    state.counters["bolts"] = bolts / steps;
    state.counters["budget_ms"] = 1000.0 / 60.0;
}
BENCHMARK(playerFlyingAndFiring)->Unit(benchmark::kMillisecond)->Iterations(1200);
