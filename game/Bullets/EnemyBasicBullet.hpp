#pragma once

#include "Bullets/BulletEntityBase.hpp"

#include <kobal/System/PausableClock.hpp>

/// The light gunship's shot: flies straight, ever faster, for LifeSeconds.
class EnemyBasicBullet : public BulletEntityBase
{
public:
    static constexpr float LifeSeconds = 2.7f;

    EnemyBasicBullet();

    kb::PausableClock m_ageClock;

protected:
    /// For the heavy gunship's shot, which behaves the same with its own look and damage.
    EnemyBasicBullet(const std::string& prefab, float damage);

    void steer() override;
    bool onHit(kb::Entity* other) override;
};

/// The heavy gunship's shot: a bigger, harder-hitting basic shot.
class EnemyHeavyBullet : public EnemyBasicBullet
{
public:
    EnemyHeavyBullet();

    Harm harm() const override { return Harm::HeavyShot; }
};
