/*
 * Steers a homing shell through its life, one fly() per update: past lifeSeconds it bursts and is
 * destroyed, before that it gains speed and turns toward the player.
 */
#include "Bullets/HomingShell.hpp"

#include "Bullets/BulletEffects.hpp"
#include "Bullets/Homing.hpp"

#include <kobal/Game/Components/Transform.hpp>

#include <algorithm>

HomingShell::HomingShell(const std::string& prefab, const ShellFlight& flight)
    : BulletEntityBase(prefab), m_flight(flight)
{
}

bool HomingShell::fly()
{
    const float age = m_ageClock.getElapsedTime().asSeconds();
    if (age > m_flight.lifeSeconds)
    {
        burst(position());
        destroy();
        // Leaves early so that a destroyed shell is no longer sped up or turned.
        return false;
    }
    // Up to 0.1 s the bracket would be negative and is held at 0; at 0.5 s it is 0.24.
    if (m_speed < m_flight.topSpeed)
        m_speed += m_flight.acceleration * std::max(age * age - 0.01f, 0.f);
    if (age <= m_flight.homingSeconds)
        m_angle += bullets::turnTowardPlayer(position(), m_angle) / m_flight.homingDivisor;
    return true;
}

void HomingShell::burst(sf::Vector2f at) const
{
    bullets::impactBurst(*this, at, m_flight.burstLow, m_flight.burstHigh, m_flight.burstExtra);
}

sf::Vector2f HomingShell::position() const
{
    return m_parts.transform ? m_parts.transform->getWorldPosition() : sf::Vector2f();
}
