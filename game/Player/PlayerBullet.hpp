#pragma once

#include "Bullets/BulletEntityBase.hpp"
#include "Player/Stance.hpp"

#include <kobal/System/PausableClock.hpp>

namespace kb
{
class ParticleEntity;
}
class ActorEntityBase;

/// The cannon's bolt. It speeds up and shrinks as it leaves the muzzle, expires after LifeSeconds, and on
/// impact throws sparks in its stance's colour; a Red bolt also splashes the enemies around the one it hit.
class PlayerBullet : public BulletEntityBase
{
public:
    static constexpr float LifeSeconds = 2.7f;
    /// Speed the bolt accelerates to, in metres per second.
    static constexpr float TopSpeed = 220.f;
    /// Red splash reach, in pixels.
    static constexpr float SplashRadius = 150.f;

    PlayerBullet();

    /// Takes the player's stance and its colour; the player must exist.
    void onLoad() override;
    /// The base damage times the player's multiplier (stance and flux, read at the hit) when the player
    /// fired it.
    float getDamage() const override;

    /// Age of the bolt.
    kb::PausableClock m_ageClock;
    /// The player's stance when the bolt was fired.
    Stance m_stance = Stance::Green;

protected:
    void steer() override;
    bool onHit(kb::Entity* other) override;

private:
    void burstLight(kb::ParticleEntity& impact, sf::Vector2f position) const;
    void sprayFragments(kb::ParticleEntity& bits, sf::Vector2f position) const;
    void splash(sf::Vector2f position, const kb::Entity* hit) const;
    void sparkOn(kb::ParticleEntity& impact, const ActorEntityBase& enemy) const;
};
