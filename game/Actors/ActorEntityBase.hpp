#pragma once

#include <kobal/Game/Entity.hpp>
#include <kobal/Game/RequiredComponents.hpp>

#include <SFML/System/Vector2.hpp>

#include <memory>
#include <string>

class BulletEntityBase;
struct DamageReport;
struct GameGlobals;

/// Base of everything that flies and fights: the player and every enemy. It loads the actor's prefab,
/// looks up the components once (an actor whose prefab lacks one is reported and stays inert), holds the
/// shared game record and fires bullets.
class ActorEntityBase : public kb::Entity
{
public:
    ~ActorEntityBase() override;

    /// Makes this actor the owner of `bullet` and launches it from this actor's position: `angle` in
    /// radians, `distance` from the actor's centre in pixels, `speed` in metres per second. `bullet` must
    /// be a freshly spawned bullet.
    void fireBullet(BulletEntityBase* bullet, float angle, float distance, float speed);

    /// The actor's position in the play field, in pixels; the origin when it has no transform.
    sf::Vector2f worldPosition() const;
    /// Whether the prefab gave every component this kind of actor needs.
    bool isComplete() const { return m_parts.complete; }
    const kb::ComponentSet& components() const { return m_parts; }

    /// Whether this actor fights the player: the player's blows (see AreaDamage.hpp) hurt it and the
    /// player's fade passes through it. True for the enemies.
    virtual bool isEnemy() const { return false; }
    /// Takes one of the player's blows; returns whether it killed this actor. Only enemies take them: the
    /// base takes nothing and returns false.
    virtual bool takeBlow(const DamageReport& report);
    /// Whether this actor lies wrecked but not yet gone: the player's ship from its death until the next
    /// game. An enemy is destroyed when it dies, so the base reads false.
    virtual bool isWrecked() const { return false; }
    /// One of the player's bolts has struck this actor (the actor's own contact handler took the damage).
    /// The boss grows angrier while it is shielded; every other actor ignores it.
    virtual void onStruckByPlayerBolt() {}

    /// Set by the boss only: the player's bullets neither splash it nor scatter white sparks on it, and
    /// its flash is shorter and fainter.
    bool m_isBoss = false;

protected:
    /// Loads `prefab` and looks up its components; `needs` are kb::ComponentNeed bits.
    ActorEntityBase(const std::string& prefab, unsigned needs);

    /// Keeps the shared record alive as long as any actor lives.
    std::shared_ptr<GameGlobals> m_globals;
    /// The actor's components, owned by the actor; each null when the prefab gave none.
    kb::ComponentSet m_parts;
};
