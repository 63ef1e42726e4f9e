#pragma once

#include "Actors/ActorEntityBase.hpp"
#include "Actors/DamageReport.hpp"

#include <string>

namespace kb
{
struct PhysicsContact;
}

/// Base of every enemy ship: its prefab must give it a transform, a picture and a body. Enemies have
/// health and one way of being hurt, takeDamage(); a bullet that touches an enemy hurts it unless the
/// enemy fired it itself. The game scene clears all enemies when a game ends.
class EnemyEntityBase : public ActorEntityBase
{
public:
    /// Takes one hit; returns whether this hit killed the enemy. A dead enemy hit again only shows sparks.
    bool takeDamage(const DamageReport& report);
    /// Drops `count` flux pickups where the enemy is; none for a count of 0 or less.
    void dropFluxicles(int count);

    /// Multiplies the damage of every hit taken.
    float m_damageFactor = 1.f;
    /// Set by the boss only: the player's bullets neither splash it nor scatter white sparks on it.
    bool m_isBoss = false;
    /// Hit points; each kind sets its own.
    float m_health = 0.f;
    float m_maxHealth = 0.f;
    /// 1 just after a hit, decaying to 0.
    float m_flash = 0.f;

protected:
    /// `extraNeeds`: kb::ComponentNeed bits a kind needs beyond the transform, picture and body.
    explicit EnemyEntityBase(const std::string& prefab, unsigned extraNeeds = 0);

    /// Runs once when a hit brings the health to 0 or below, while the enemy is still whole.
    virtual void onKilled(const DamageReport& report);

private:
    void onContactBegin(kb::PhysicsContact& contact);
    /// A ring of sparks in all directions, in the bullet's colour or, without a bullet, orange.
    void showHitSparks(const DamageReport& report);
};
