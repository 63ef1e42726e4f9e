#pragma once

#include "support/ManualTime.hpp"
#include "support/ScriptedDevices.hpp"

#include <SFML/System/Vector2.hpp>

#include <cstddef>

class PlayerEntity;

/// The play field of the gameplay benchmarks: the World, the pictures and sounds of the fight (not the
/// level's), the ship already flying and the shared effects, on the manual clock at 1/60 s per step with
/// scripted input and a fixed random seed. Needs a display (run under xvfb-run) and the repository root
/// as working directory, where data/ is.
class BenchArena
{
public:
    BenchArena();
    ~BenchArena();
    BenchArena(const BenchArena&) = delete;
    BenchArena& operator=(const BenchArena&) = delete;

    /// One step with the mouse resting on `aim` (play-field pixels): prepare() then update().
    void step(sf::Vector2f aim);
    /// The frame's work around the World: the clock advances, the scripted events reach the input,
    /// finished sounds are recycled, and the mouse rests on `aim` — the arena has no window, so the mouse
    /// sits at the centre of the view and aiming moves the view.
    void prepare(sf::Vector2f aim);
    /// The World's step: what the benchmarks time.
    static void update();

    PlayerEntity& player() const { return *m_player; }
    /// Particles alive in every particle system of the World.
    static std::size_t particles();

    test::ScriptedDevices devices;

private:
    test::ManualTime m_time;
    PlayerEntity* m_player = nullptr;
    long long m_steps = 0;
};
