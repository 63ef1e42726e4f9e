#pragma once

#include "Enemies/EnemyEntityBase.hpp"

#include <kobal/System/PausableClock.hpp>

/// The suicide ship: rushes the player, latches on within LatchDistance, swells and blows up half a
/// second later, hurting every ship around; one that never gets close destroys itself after 15 s.
class EnemyHugger : public EnemyEntityBase
{
public:
    static constexpr float LatchDistance = 255.f; // about: the square is 65 000
    static constexpr float HuntSeconds = 15.f;
    static constexpr float BlastRadius = 200.f;
    static constexpr float BlastOnEnemies = 150.f;
    static constexpr float BlastOnPlayer = 1000.f;

    EnemyHugger();

    void update() override;

    bool m_latched = false;
    sf::Time m_fuseTime = sf::milliseconds(500);
    /// Since construction, restarted when it latches.
    kb::PausableClock m_fuseClock;

protected:
    void behave() override;
    void onKilled(const DamageReport& report) override;

private:
    void blast(float distanceSquared);
    void selfDestruct();
};
