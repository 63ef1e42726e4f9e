#pragma once

#include "support/ScriptedDevices.hpp"

#include <SFML/System/Vector2.hpp>

class PlayerEntity;

namespace test
{
/// A simple scripted player for long runs: keeps its distance from the nearest enemy while circling it,
/// heads back to the middle when near the rim, aims at the nearest enemy and fires all the time, lashes
/// when ships are close, charges in the green stance, fades now and then and changes stance every half
/// minute. It only presses keys and buttons; where the mouse must point to aim is left to the caller
/// (aim()), since the arena and the windowed game point it differently.
class Pilot
{
public:
    explicit Pilot(ScriptedDevices& devices) : m_devices(devices) {}

    /// Reads the field and sets the input for the next step.
    void fly(const PlayerEntity& player);
    /// Releases every key and button the pilot holds.
    void letGo();

    /// The point in the play field the mouse should rest on for the next step.
    sf::Vector2f aim() const { return m_aim; }

private:
    void thrustAlong(sf::Vector2f direction);
    void useMoves(const PlayerEntity& player, float enemyDistance);
    void set(sf::Keyboard::Key key, bool down);
    void set(sf::Mouse::Button button, bool down);

    ScriptedDevices& m_devices;
    sf::Vector2f m_aim;
    long long m_steps = 0;
};
} // namespace test
