// The ship's combat step: stance changes, the fade, the special moves and the cannon.
#include "Actors/AreaDamage.hpp"
#include "Controls/Controls.hpp"
#include "Player/PlayerBullet.hpp"
#include "Player/PlayerCharge.hpp"
#include "Player/PlayerEntity.hpp"
#include "Player/PlayerFade.hpp"
#include "Player/PlayerLash.hpp"
#include "Shared/GameGlobals.hpp"

#include <kobal/Game/Components/Physics.hpp>
#include <kobal/Game/Components/Transform.hpp>
#include <kobal/Game/World.hpp>
#include <kobal/System/Assets/SoundAsset.hpp>
#include <kobal/System/Camera.hpp>
#include <kobal/System/Input.hpp>
#include <kobal/System/Math.hpp>
#include <kobal/System/Random.hpp>

#include <algorithm>
#include <cmath>

namespace
{
/// A stance change needs at least this share of the maximum flux.
constexpr float StanceChangeFluxRatio = 0.05f;
/// A stance change completes by itself after this many seconds of holding the stance action.
constexpr float StanceChangeSeconds = 1.f;
/// The cannon's bolt leaves this many pixels from the ship's centre, at this many metres per second.
constexpr float MuzzleDistance = 50.f;
constexpr float MuzzleSpeed = 110.f;

void setCannon(const kb::EntityRef<kb::Entity>& cannon, sf::Vector2f position, float degrees,
               sf::Vector2f scale)
{
    kb::Entity* entity = cannon.get();
    if (!entity || !entity->hasComponent<kb::Transform>())
        return;
    kb::Transform* transform = entity->getComponent<kb::Transform>();
    transform->m_position = position;
    transform->m_rotation = degrees;
    transform->m_scale = scale;
}

void hideCannon(const kb::EntityRef<kb::Entity>& cannon)
{
    kb::Entity* entity = cannon.get();
    if (entity && entity->hasComponent<kb::Transform>())
        entity->getComponent<kb::Transform>()->m_scale = {0.f, 0.f};
}
} // namespace

void PlayerEntity::combat()
{
    if (m_dead)
        return;
    const bool stanceHeld = controls::stanceHeld();
    readStanceAction(stanceHeld);
    if (m_stanceChanging)
        chargeStanceChange(stanceHeld);
    if (!m_stanceChanging)
        m_stanceProgress += (0.f - m_stanceProgress) / 12.f;
    // Shrinks while a change charges; jumps to 1.91 when it completes and settles back.
    setShipScale(m_stanceChanging ? 1.f - 0.25f * m_stanceProgress : 1.f + 0.65f * m_stanceProgress);

    const float attackCost = m_maxEnergy * 7.f * 0.01f;
    const float reserve = m_maxEnergy * 3.f * 0.01f;
    controlFade();
    if (m_stanceChanging || isFading())
    {
        hideCannon(m_cannon);
        return;
    }
    useSpecialMoves(attackCost, reserve);
    if (controls::fireHeld())
        fireCannon();
    else
        hideCannon(m_cannon);
}

void PlayerEntity::readStanceAction(bool stanceHeld)
{
    if (m_stanceLatch && !stanceHeld)
        m_stanceLatch = false;
    if (m_stanceChanging || m_stanceLatch || !stanceHeld)
        return;
    if (stanceChangeAllowed())
    {
        m_stanceProgress = 0.f;
        m_stanceChanging = true;
        m_stanceFlux = m_flux;
        if (m_stanceChargeSound)
            m_stanceChargeSound->play(60.f);
    }
    else
    {
        pushMessage("Stance change requires flux");
    }
    // Refused or started, the next attempt needs a fresh press.
    m_stanceLatch = true;
}

bool PlayerEntity::stanceChangeAllowed() const
{
    return m_flux / m_maxFlux >= StanceChangeFluxRatio;
}

void PlayerEntity::chargeStanceChange(bool stanceHeld)
{
    m_stanceProgress += m_deltaSeconds;
    // Each flux point held at the start turns into 0.69 % of max energy per second, more when energy is low.
    const float lowEnergyBonus = (1.f - m_energy / m_maxEnergy) / 5.f + 1.f;
    drainFlux(m_stanceFlux * m_deltaSeconds);
    addEnergy(m_stanceFlux * 0.69f * lowEnergyBonus * m_maxEnergy * 0.01f * m_deltaSeconds);
    if (!stanceHeld || m_flux <= 0.f || m_stanceProgress >= StanceChangeSeconds)
        completeStanceChange();
}

void PlayerEntity::completeStanceChange()
{
    m_stanceChanging = false;
    setStance(otherStance(m_stance));
    m_stanceProgress = 1.4f;

    // The shock wave's reach and strength depend only on the flux held when the change began.
    const sf::Vector2f position = worldPosition();
    const float push = (m_stanceFlux * 5.5f + 150.f) * 50.f;
    for (kb::Entity* entity : m_parts.physics->queryArea(m_stanceFlux * 5.f + 500.f))
    {
        ActorEntityBase* enemy = asEnemy(entity);
        if (!enemy || !enemy->components().physics)
            continue;
        enemy->components().physics->addVelocity(kb::math::angleTo(position, enemy->worldPosition()), push);
    }
    burstAt(position, stanceTraits(m_stance).burstColor, 3.f, 3.f, 3);
    m_stanceLatch = true;
    if (m_stanceChargeSound)
        m_stanceChargeSound->stopAll();
    if (m_stanceHitSound)
        m_stanceHitSound->play(95.f);
}

void PlayerEntity::controlFade()
{
    PlayerFade* fade = m_fade.get();
    if (!fade)
        return;
    const bool fadeHeld = controls::fadeHeld();
    if (!m_stanceChanging && fadeHeld)
    {
        if (!fade->m_running && fade->canStart())
            fade->m_running = true;
    }
    else if (fade->m_running)
    {
        fade->stop();
    }
}

void PlayerEntity::useSpecialMoves(float attackCost, float reserve)
{
    // A press is used up by asking, even when the move is refused: it must not fire seconds later.
    if (stanceTraits(m_stance).canCharge && controls::chargePressed())
    {
        PlayerCharge* charge = m_charge.get();
        if (charge && !charge->m_running && m_energy >= reserve + attackCost)
        {
            charge->start();
            spendEnergy(attackCost);
        }
    }
    if (controls::lashPressed())
    {
        PlayerLash* lash = m_lash.get();
        if (lash && !lash->m_running && m_energy >= reserve + attackCost)
        {
            lash->start();
            spendEnergy(attackCost);
        }
    }
}

void PlayerEntity::fireCannon()
{
    const sf::Time sinceShot = m_fireClock.getElapsedTime();
    const sf::Vector2f position = worldPosition();
    const float aim = controls::aimAngle(position);

    if (sinceShot >= m_fireInterval)
    {
        fireBullet(kb::World::spawn<PlayerBullet>(), aim, MuzzleDistance, MuzzleSpeed);
        m_fireClock.restart();
        if (m_stance == Stance::Red)
            spendEnergy(m_maxEnergy * stanceTraits(Stance::Red).shotCostPercent * 0.01f);
        const float pitch = kb::random(0.8f, 1.2f);
        if (m_cannonSound)
            m_cannonSound->setPitch(m_cannonSound->play(20.f), pitch);
    }

    // The muzzle pops to full size at each shot and shrinks right after it: the recoil.
    const float ready = std::min(sinceShot / m_fireInterval, 1.f);
    const float grow = (ready + 0.1f) * (ready + 0.1f);
    setCannon(m_cannon, 65.f * kb::math::direction(aim), kb::math::toDegrees(aim),
              {0.95f * grow, 0.55f * grow});
    kb::Camera::addShake(0.08f);
}
