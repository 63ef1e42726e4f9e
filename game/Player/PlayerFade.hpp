#pragma once

#include <kobal/Game/EntityRef.hpp>
#include <kobal/System/PausableClock.hpp>

#include <SFML/System/Time.hpp>

namespace kb
{
class Renderer;
class Transform;
} // namespace kb
class PlayerEntity;

/// The fade move: while the player holds the fade action the ship fades out of reach — smaller,
/// translucent, untouchable — drains flux fast and sends out a damaging pulse every half second. Its own
/// sprite is the aura. The player switches it on and off; it switches itself off when the flux runs out,
/// and cannot start again until its cooldown has passed.
class PlayerFade : public kb::Entity
{
public:
    /// Pulses reach enemies within this many pixels and deal PulseDamage to each.
    static constexpr float PulseRadius = 250.f;
    static constexpr float PulseDamage = 60.f;
    /// The sounds of going in and coming out, in percent of the sound volume.
    static constexpr float FadeInVolume = 60.f;
    static constexpr float FadeOutVolume = 50.f;

    /// `player` must be spawned already.
    explicit PlayerFade(PlayerEntity* player);

    void update() override;
    /// Whether the cooldown since the last fade has passed.
    bool canStart() const;
    /// Ends the move and starts the cooldown; the ship fades back in over the next updates.
    void stop();
    /// Off at once with nothing left of it (amount, pulse, aura): for a ship that dies or starts anew.
    void reset();

    /// The move is on; set and cleared by the player, cleared by the fade itself when the flux is gone.
    bool m_running = false;
    /// 0 ... about 1.01: how far the ship has faded.
    float m_amount = 0.f;
    /// Least time from the end of one fade to the start of the next.
    sf::Time m_cooldown = sf::seconds(0.5f);
    /// Restarted whenever the move ends.
    kb::PausableClock m_cooldownClock;
    sf::Time m_pulseInterval = sf::seconds(0.5f);
    /// Time since the last pulse.
    kb::PausableClock m_pulseClock;
    /// The pulse's flash: 1 at a pulse, decaying.
    float m_pulse = 0.f;
    kb::EntityRef<PlayerEntity> m_player;

private:
    void pulse(PlayerEntity& player);
    void showOnShip(PlayerEntity& player) const;

    /// Owned by this entity; null when the prefab gave none (reported).
    kb::Transform* m_transform = nullptr;
    kb::Renderer* m_renderer = nullptr;
    /// The going-in sound was played for the fade that runs: stop() plays the coming-out one.
    bool m_heardRunning = false;
};
