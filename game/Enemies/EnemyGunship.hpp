#pragma once

#include "Enemies/EnemyEntityBase.hpp"

#include <kobal/System/PausableClock.hpp>

class BulletEntityBase;

/// What the light and the heavy gunship share: they hover at a distance from the player and fire bursts
/// of quick shots while the player is in range. A burst, once begun, runs to its end even when the player
/// leaves the range; its first shot comes one gap after it begins.
class EnemyGunship : public EnemyEntityBase
{
public:
    /// Each shot's sound, in percent of the sound volume (less with the distance from the ship), and the
    /// least time between two of them from all the gunships together.
    static constexpr float ShotVolume = 30.f;
    static inline const sf::Time ShotGap = sf::milliseconds(70);

    void onLoad() override;
    void update() override { behave(); }

    /// Time since the last shot or since the burst began.
    kb::PausableClock m_fireClock;
    /// What m_fireClock must reach: between bursts the pause, during a burst the gap between shots.
    sf::Time m_fireTimer;
    /// Shots in the current burst, and shots fired so far.
    int m_burstShots = 0;
    int m_burstCount = 0;
    bool m_bursting = false;

protected:
    /// How a kind of gunship flies and fires; each kind sets the members by name.
    struct Gunnery
    {
        /// Metres per second.
        float thrust = 0.f;
        /// Pixels: a burst starts only with the player this close.
        float range = 0.f;
        /// Milliseconds between the shots of a burst, drawn between the two.
        int gapLow = 0;
        int gapHigh = 0;
        /// Shots in a burst, drawn between the two.
        int shotsLow = 1;
        int shotsHigh = 1;
        /// Pixels ahead of the centre.
        float muzzle = 0.f;
        /// Of a shot, metres per second.
        float speed = 0.f;
    };

    EnemyGunship(const std::string& prefab, float health, const Gunnery& gunnery);

    /// Both gunships die alike: a violet flash, an explosion and orange debris.
    static const DeathLook GunshipDeath;

    void behave() override;
    /// A new shot of the kind, spawned and not yet launched.
    virtual BulletEntityBase* spawnShot() = 0;

private:
    void startBurst();
    void fire(float aim);

    Gunnery m_gunnery;
};
