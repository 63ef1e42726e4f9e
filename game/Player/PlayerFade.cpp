#include "Player/PlayerFade.hpp"

#include "Actors/AreaDamage.hpp"
#include "Player/PlayerEntity.hpp"
#include "Shared/SoundCue.hpp"

#include <kobal/Game/Components/Physics.hpp>
#include <kobal/Game/Components/Renderer.hpp>
#include <kobal/Game/Components/Transform.hpp>
#include <kobal/Game/PrefabLoader.hpp>
#include <kobal/Game/RequiredComponents.hpp>
#include <kobal/System/Math.hpp>

namespace
{
const char* const Prefab = "data/effects/player_fade.kbl";
}

PlayerFade::PlayerFade(PlayerEntity* player) : m_player(player)
{
    kb::PrefabLoader::load(Prefab, this);
    m_transform = kb::requireComponent<kb::Transform>(*this, Prefab, "transform");
    m_renderer = kb::requireComponent<kb::Renderer>(*this, Prefab, "renderer");
}

bool PlayerFade::canStart() const
{
    return m_cooldownClock.getElapsedTime() >= m_cooldown;
}

void PlayerFade::update()
{
    PlayerEntity* player = m_player.get();
    // Frozen while the ship materialises or lies wrecked: a dead ship must not reappear as a ghost.
    if (!player || player->m_state != PlayerState::Playing || player->m_dead)
        return;
    if (m_running && !m_heardRunning)
    {
        // The ship switched the move on since the last update.
        soundcue::play("player_fade_in", FadeInVolume);
        m_heardRunning = true;
    }
    if (player->m_flux <= 0.f && m_running)
        stop();

    bool lookChanges = false;
    if (m_running && m_amount < 1.f)
    {
        m_amount += (1.01f - m_amount) / 12.f;
        player->drainFlux(player->m_maxFlux * 20.f * 0.01f * m_deltaSeconds);
        // Looked at here, right after the drain: by the next update the ship has gathered a little flux
        // again, and a fade that only ended on an empty tank at its start would never end.
        if (player->m_flux <= 0.f)
            stop();
        // Not in the update that ended it for lack of flux: restarted on the trickle of flux gathered
        // meanwhile, the fade would pulse for free every half second on an empty tank.
        if (m_running && m_pulseClock.getElapsedTime() >= m_pulseInterval)
            pulse(*player);
        lookChanges = true;
    }
    else if (m_amount > 0.f)
    {
        // Also taken once by a running fade that reached 1: it dips for one update and climbs back.
        m_amount += (-0.01f - m_amount) / 12.f;
        lookChanges = true;
    }

    m_pulse += (0.f - m_pulse) / 9.f;
    if (m_renderer)
        m_renderer->setOpacity((0.3f * m_pulse + 0.4f) * m_amount);
    if (lookChanges)
        showOnShip(*player);
    if (m_transform)
        m_transform->m_scale = {m_pulse / 1.5f + 1.f, m_pulse / 1.5f + 1.f};
}

void PlayerFade::stop()
{
    if (m_heardRunning)
        soundcue::play("player_fade_out", FadeOutVolume);
    m_heardRunning = false;
    m_running = false;
    m_cooldownClock.restart();
}

void PlayerFade::reset()
{
    m_heardRunning = false; // a death or a new game: the ship's own sounds cover it
    m_running = false;
    m_amount = 0.f;
    m_pulse = 0.f;
    if (m_renderer)
        m_renderer->setOpacity(0.f);
    if (m_transform)
        m_transform->m_scale = {1.f, 1.f};
}

void PlayerFade::pulse(PlayerEntity& player)
{
    const kb::Physics* body = player.components().physics;
    const sf::Vector2f centre = player.worldPosition();
    const auto aim = [&](const ActorEntityBase& enemy, DamageReport& report)
    {
        report.source = &player;
        report.damage = PulseDamage;
        report.angle = kb::math::angleTo(centre, enemy.worldPosition());
        return true;
    };
    damageEnemiesWithin(body, PulseRadius, aim);
    m_pulseClock.restart();
    m_pulse = 1.f;
}

void PlayerFade::showOnShip(PlayerEntity& player) const
{
    // At full fade: three quarters of the size, 35 % opacity.
    if (kb::Transform* ship = player.components().transform)
        ship->m_scale = {1.f - 0.25f * m_amount, 1.f - 0.25f * m_amount};
    if (kb::Renderer* ship = player.components().renderer)
        ship->setOpacity(1.f - 0.65f * m_amount);
}
