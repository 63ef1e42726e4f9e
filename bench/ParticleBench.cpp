// One particle frame: an update with fade, force and scale affectors, then the vertex build that drawing
// sends, at steady counts of live particles (each one that dies is replaced). Beside it, the plain design
// the particle module was written to beat: one array of particle structs kept in order, affectors and
// property generators behind std::function, a full sf::Transform per particle. Needs no display: both
// build their vertices without a render target.
#include "Allocations.hpp"

#include <kobal/Particles/ParticleSystem.hpp>
#include <kobal/System/Random.hpp>

#include <SFML/Graphics/Transform.hpp>
#include <SFML/Graphics/VertexArray.hpp>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

namespace
{
const sf::Time Frame = sf::seconds(1.f / 60.f);
// Lives of 1.5 to 2.5 s, 2 s on average: emitting count / 2 per second holds the count.
const sf::Time ShortestLife = sf::seconds(1.5f);
const sf::Time LongestLife = sf::seconds(2.5f);
constexpr float MeanLifeSeconds = 2.f;
// Long enough for the longest-lived particles of the first frame to have been replaced.
constexpr int WarmUpFrames = 180;
// The live count wanders a little around its mean; storage is grown beforehand for half as many again,
// as a level's loading would, so that no growth falls into the measured frames.
constexpr float Headroom = 1.5f;
const sf::Color Spark(255, 160, 40);

void reportFrame(benchmark::State& state, std::size_t particles, std::size_t frameAllocations)
{
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["particles"] = static_cast<double>(particles);
    // Seconds per particle, shown with an SI prefix (n for nanoseconds).
    state.counters["time_per_particle"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(frameAllocations), benchmark::Counter::kAvgIterations);
}

/// Runs `frame` once per benchmark iteration, counting only the allocations made inside it, not those of
/// the benchmark's own bookkeeping around the loop.
template <typename Frame>
std::size_t runFrames(benchmark::State& state, Frame frame)
{
    std::size_t frameAllocations = 0;
    for (auto _ : state)
    {
        const std::size_t before = allocationsSoFar();
        frame();
        frameAllocations += allocationsSoFar() - before;
    }
    return frameAllocations;
}
} // namespace

static void updateAndBuildParticles(benchmark::State& state)
{
    kb::reseedRandom(1);
    const auto target = static_cast<float>(state.range(0));
    kb::ParticleSystem system(nullptr);
    kb::UniversalEmitter& emitter = system.addEmitter();
    emitter.setEmissionRate(target / MeanLifeSeconds);
    emitter.setParticleLifetime(kb::distributions::uniform(ShortestLife, LongestLife));
    emitter.setParticlePosition(kb::distributions::circle({}, 200.f));
    emitter.setParticleVelocity(kb::distributions::deflect({0.f, -120.f}, 30.f));
    emitter.setParticleRotation(kb::distributions::uniform(0.f, 360.f));
    emitter.setParticleRotationSpeed(kb::distributions::uniform(-90.f, 90.f));
    emitter.setParticleScale(kb::distributions::uniformScale(0.5f, 1.5f));
    emitter.setParticleColor(Spark);
    system.addFadeAffector(0.1f, 0.3f);
    system.addForceAffector({0.f, 60.f});
    system.addScaleAffector({-0.2f, -0.2f});
    system.burst(static_cast<std::size_t>(Headroom * target));
    system.prepareVertices();
    system.clearParticles();
    for (int i = 0; i < WarmUpFrames; ++i)
    {
        system.update(Frame);
        system.prepareVertices();
    }

    const std::size_t frameAllocations =
        runFrames(state,
                  [&]
                  {
                      system.update(Frame);
                      benchmark::DoNotOptimize(system.prepareVertices().data());
                  });
    reportFrame(state, system.particleCount(), frameAllocations);
}
BENCHMARK(updateAndBuildParticles)->Arg(1000)->Arg(10000)->Arg(50000);

namespace baseline
{
struct Particle
{
    sf::Vector2f position;
    sf::Vector2f velocity;
    float rotation;
    float rotationSpeed;
    sf::Vector2f scale;
    sf::Color color;
    sf::Time age;
    sf::Time lifetime;
};

using Affector = std::function<void(Particle&, sf::Time)>;

struct Emitter
{
    float rate = 0.f;
    float carried = 0.f;
    std::function<sf::Time()> lifetime;
    std::function<sf::Vector2f()> position;
    std::function<sf::Vector2f()> velocity;
    std::function<float()> rotation;
    std::function<float()> rotationSpeed;
    std::function<sf::Vector2f()> scale;
    std::function<sf::Color()> color;
};

class System
{
public:
    void update(sf::Time dt)
    {
        for (Emitter& emitter : m_emitters)
            emit(emitter, dt);
        for (auto it = m_particles.begin(); it != m_particles.end();)
        {
            it->age += dt;
            if (it->age >= it->lifetime)
                it = m_particles.erase(it);
            else
                ++it;
        }
        const float seconds = dt.asSeconds();
        for (Particle& particle : m_particles)
        {
            particle.position += particle.velocity * seconds;
            particle.rotation += particle.rotationSpeed * seconds;
            for (const Affector& affector : m_affectors)
                affector(particle, dt);
        }
    }

    const sf::VertexArray& buildVertices()
    {
        m_vertices.clear();
        for (const Particle& particle : m_particles)
        {
            sf::Transform transform;
            transform.translate(particle.position).rotate(particle.rotation).scale(particle.scale);
            const sf::Vector2f corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
            const sf::Vector2f texCoords[4] = {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}};
            for (int i = 0; i < 4; ++i)
                m_vertices.append(
                    sf::Vertex(transform.transformPoint(corners[i]), particle.color, texCoords[i]));
        }
        return m_vertices;
    }

    void reserve(std::size_t particles)
    {
        m_particles.reserve(particles);
        m_vertices.resize(4 * particles);
        m_vertices.clear();
    }

    std::vector<Emitter> m_emitters;
    std::vector<Affector> m_affectors;
    std::vector<Particle> m_particles;

private:
    void emit(Emitter& emitter, sf::Time dt)
    {
        const float due = emitter.rate * dt.asSeconds() + emitter.carried;
        const int count = static_cast<int>(due);
        emitter.carried = due - static_cast<float>(count);
        for (int i = 0; i < count; ++i)
            m_particles.push_back({emitter.position(), emitter.velocity(), emitter.rotation(),
                                   emitter.rotationSpeed(), emitter.scale(), emitter.color(), sf::Time::Zero,
                                   emitter.lifetime()});
    }

    sf::VertexArray m_vertices{sf::Quads};
};
} // namespace baseline

static void updateAndBuildBaselineParticles(benchmark::State& state)
{
    kb::reseedRandom(1);
    baseline::System system;
    baseline::Emitter emitter;
    emitter.rate = static_cast<float>(state.range(0)) / MeanLifeSeconds;
    emitter.lifetime = []
    { return sf::seconds(kb::random(ShortestLife.asSeconds(), LongestLife.asSeconds())); };
    emitter.position = kb::distributions::circle({}, 200.f);
    emitter.velocity = kb::distributions::deflect({0.f, -120.f}, 30.f);
    emitter.rotation = [] { return kb::random(0.f, 360.f); };
    emitter.rotationSpeed = [] { return kb::random(-90.f, 90.f); };
    emitter.scale = kb::distributions::uniformScale(0.5f, 1.5f);
    emitter.color = [] { return Spark; };
    system.m_emitters.push_back(emitter);
    system.m_affectors.push_back(
        [](baseline::Particle& particle, sf::Time)
        {
            const float age = particle.age / particle.lifetime;
            if (age < 0.1f)
                particle.color.a = static_cast<sf::Uint8>(std::min(255.f, 256.f * age / 0.1f));
            else if (age > 0.7f)
                particle.color.a = static_cast<sf::Uint8>(std::min(255.f, 256.f * (1.f - age) / 0.3f));
        });
    system.m_affectors.push_back([](baseline::Particle& particle, sf::Time dt)
                                 { particle.velocity += sf::Vector2f(0.f, 60.f) * dt.asSeconds(); });
    system.m_affectors.push_back(
        [](baseline::Particle& particle, sf::Time dt)
        {
            particle.scale.x = std::max(0.f, particle.scale.x - 0.2f * dt.asSeconds());
            particle.scale.y = std::max(0.f, particle.scale.y - 0.2f * dt.asSeconds());
        });
    system.reserve(static_cast<std::size_t>(Headroom * static_cast<float>(state.range(0))));
    for (int i = 0; i < WarmUpFrames; ++i)
    {
        system.update(Frame);
        system.buildVertices();
    }

    const std::size_t frameAllocations = runFrames(state,
                                                   [&]
                                                   {
                                                       system.update(Frame);
                                                       benchmark::DoNotOptimize(&system.buildVertices()[0]);
                                                   });
    reportFrame(state, system.m_particles.size(), frameAllocations);
}
BENCHMARK(updateAndBuildBaselineParticles)->Arg(1000)->Arg(10000)->Arg(50000);
