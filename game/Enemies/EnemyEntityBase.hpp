#pragma once

#include "Actors/ActorEntityBase.hpp"
#include "Actors/DamageReport.hpp"

#include <kobal/Game/EntityRef.hpp>
#include <kobal/System/PausableClock.hpp>

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Time.hpp>

#include <array>
#include <string>

namespace kb
{
struct PhysicsContact;
}
class PlayerEntity;

/// Base of every enemy ship: its prefab must give it a transform, a picture and a body. Enemies have
/// health and one way of being hurt, takeDamage(); a bullet that touches an enemy hurts it unless the
/// enemy fired it itself. Each kind supplies its behaviour and its death; the base gives them the hit
/// flash, the flux drop and a steering routine that hovers at a distance from the player, wobbling and
/// keeping clear of other ships. The game scene clears all enemies when a game ends.
class EnemyEntityBase : public ActorEntityBase
{
public:
    /// With reduced flashes a hit lights a ship only this far (1 is a full flash), and the flash fades
    /// at half the pace.
    static constexpr float ReducedFlashPeak = 0.35f;

    /// Takes one hit; returns whether this hit killed the enemy. A dead enemy hit again only shows sparks.
    bool takeDamage(const DamageReport& report);
    /// Enemies take the player's blows.
    bool isEnemy() const override { return true; }
    /// The same as takeDamage().
    bool takeBlow(const DamageReport& report) override { return takeDamage(report); }
    /// Drops `count` flux pickups where the enemy is; none for a count of 0 or less.
    void dropFluxicles(int count);
    /// The hit flash, carried in the red channel of the picture's colour for the enemy shader.
    void postUpdate() override;

    /// Multiplies the damage of every hit taken.
    float m_damageFactor = 1.f;
    /// The enemies' target; reads null once the player is gone.
    kb::EntityRef<PlayerEntity> m_player;
    /// Hit points; each kind sets its own.
    float m_health = 0.f;
    float m_maxHealth = 0.f;
    /// The side-to-side wobble of this ship: two signs and two rates, drawn at construction.
    std::array<float, 4> m_wobble{};
    /// The wobble is on.
    bool m_wandering = false;
    /// Time in the current wobble phase, and its length.
    kb::PausableClock m_wanderClock;
    sf::Time m_wanderTime = sf::milliseconds(500);
    /// Time since construction, or since the last burst began for the kinds that restart it: no backing
    /// off for 2 s after it.
    kb::PausableClock m_attackClock;
    /// 1 just after a hit (ReducedFlashPeak with reduced flashes), decaying to 0.
    float m_flash = 0.f;

protected:
    /// `extraNeeds`: kb::ComponentNeed bits a kind needs beyond the transform, picture and body.
    explicit EnemyEntityBase(const std::string& prefab, unsigned extraNeeds = 0);

    /// The kind's own work of one update.
    virtual void behave() = 0;
    /// Runs once when a hit brings the health to 0 or below, while the enemy is still whole.
    virtual void onKilled(const DamageReport& report) = 0;

    /// The shared steering: face the player, wobble when close, keep `spacing` pixels from other ships,
    /// close in beyond `farDistance`, back off inside `nearDistance` (not within 2 s of an attack), settle
    /// in between. Distances in pixels, thrust in metres per second.
    void approachPlayer(float nearDistance, float farDistance, float thrust, float spacing);

    /// What a kind's death looks like; each kind sets the members by name.
    struct DeathLook
    {
        /// The burst of light: its colour and its scale (smallest, largest).
        sf::Color impactColor;
        float impactLow = 1.f;
        float impactHigh = 1.f;
        /// The explosion's scale (smallest, largest).
        float explosionLow = 1.f;
        float explosionHigh = 1.f;
        /// Fragments thrown from the wreck along the killing hit; colour and size only where
        /// `fragmentsColored` / `fragmentsSized` (otherwise they keep what the shared debris entity last
        /// had).
        bool fragmentsColored = false;
        sf::Color fragmentColor;
        bool fragmentsSized = false;
        float fragmentLow = 0.f;
        float fragmentHigh = 0.f;
        /// How many fragments, drawn between the two (none drawn when they are equal).
        int fragmentsFewest = 0;
        int fragmentsMost = 0;
        /// The fragments' spread, in degrees (smallest, largest).
        float spreadLow = 0.f;
        float spreadHigh = 0.f;
        /// The camera shake.
        float shake = 0.f;
    };
    /// The shared death: burst of light, explosion, debris along the killing hit, shake. The kind drops
    /// its pickups first.
    void showDeath(const DamageReport& report, const DeathLook& look);
    /// Whether the player dealt this hit (bullets, charge, lash and fade pulses).
    bool killedByPlayer(const DamageReport& report) const;
    /// Whether the player is dead: then no kind steers or fires.
    bool playerIsDead() const;

private:
    void onContactBegin(kb::PhysicsContact& contact);
    /// A ring of sparks in all directions, in the bullet's colour or, without a bullet, orange.
    void showHitSparks(const DamageReport& report);
    void switchWobble(float distanceSquared);
    void wobble(float facing);
    /// Pushes away from ships within `spacing`; returns the closing weight left.
    float keepClear(float spacing, sf::Vector2f position);
};
