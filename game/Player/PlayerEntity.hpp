#pragma once

#include "Actors/ActorEntityBase.hpp"
#include "Player/HitPulse.hpp"
#include "Player/ShipCues.hpp"
#include "Player/SpawnHalo.hpp"
#include "Player/Stance.hpp"
#include "Shared/Harm.hpp"

#include <kobal/Game/EntityRef.hpp>
#include <kobal/System/PausableClock.hpp>

#include <SFML/System/Time.hpp>

#include <string>

namespace kb
{
class SoundAsset;
struct PhysicsContact;
} // namespace kb
class HudBar;
class PlayerCharge;
class PlayerFade;
class PlayerLash;
class PlayerSmoke;

/// The hits the ship took in this life, for what the player sees and hears of them: a hit's flash and
/// sound, the cause of death. The game's rules never read it.
struct PlayerHits
{
    /// Hits that took energy (none while fading).
    int count = 0;
    /// The energy the last hit took, in hit points.
    float lastEnergyLost = 0.f;
    Harm lastHarm = Harm::EnergyRanOut;
    /// The hit that took the energy to zero; EnergyRanOut when spending or the drain did.
    Harm fatal = Harm::EnergyRanOut;
};

enum class PlayerState
{
    Idle,     ///< after reset(): invisible, not controlled
    Spawning, ///< materialising
    Playing,  ///< controlled by the user
};

/// The ship the user flies. It reads the player's actions of each step (see controls::, whichever keys,
/// buttons or pad controls they are bound to, or a replay's recorded step), keeps the two resources the
/// game turns on — energy (hit points and ammunition in one) and flux (charge for the special moves,
/// building up over time) — and switches between the Green and Red stances. It owns, through the World, its
/// companions: the charge, lash and fade moves, the engine smoke, the cannon, glow and stance-wave
/// sprites and the energy and flux bars. It also drives the camera and posts warnings.
///
/// The companions are children of the ship (their prefabs name it as their parent), so they are shown,
/// hidden and destroyed with it. They step in the World's depth order: the fade and the charge lie above
/// the ship, so they change its scale and opacity after its own update and what they set is what is
/// drawn; the smoke lies below it, so the ship hands it a new stance's colours itself.
class PlayerEntity : public ActorEntityBase
{
public:
    /// The play area is a disc of this radius around the origin, in pixels; past it the ship is pushed back.
    static constexpr float ArenaRadius = 6800.f;

    PlayerEntity();
    ~PlayerEntity() override;

    /// Spawns the companions, then reset().
    void onLoad() override;
    void update() override;

    /// Back to Idle: invisible and stopped at the origin, bars hidden, every move ended and nothing of
    /// the last game left on the companions.
    void reset();
    /// Starts a new life: full energy, no flux, materialising over 1.5 s.
    void beginSpawn();
    void setStance(Stance stance);

    // Resources: energy never leaves [-1, max energy] (the floor is below 0 so that death can be decided
    // on the ratio), flux never leaves [0, max flux].
    void spendEnergy(float amount);
    void addEnergy(float amount);
    void addFlux(float amount);
    void drainFlux(float amount);

    /// Damage from an enemy bullet, a leech's bite or a hugger's blast, in hit points: more in Red and
    /// with more flux held, none while the fade is on. `harm` says which, for the pilot's eyes and ears.
    void takeDamage(float amount, Harm harm);
    /// Whether there is flux enough to begin a stance change.
    bool stanceChangeAllowed() const;
    /// Multiplies the damage of the ship's bullets and lash: more with more flux held, and in Red.
    float getDamageMultiplier() const;

    /// m_dead, for those that know the ship only as an actor (the message line).
    bool isWrecked() const override { return m_dead; }

    /// Whether the fade move is on (the ship is intangible).
    bool isFading() const;
    /// The fade move's amount, 0 ... about 1.01.
    float fadeAmount() const;
    /// Whether the energy and flux bars show: from the materialising on, until reset().
    bool barsShown() const;

    bool m_dead = false;
    /// Restarted when the ship dies; the game scene returns to the menu after a while.
    kb::PausableClock m_deathClock;
    /// Restarted by beginSpawn(); drives the materialising.
    kb::PausableClock m_spawnClock;
    PlayerState m_state = PlayerState::Idle;
    /// Energy and flux over their maximums, of the previous and the current update.
    float m_prevEnergyRatio = 0.f;
    float m_energyRatio = 0.f;
    float m_prevFluxRatio = 0.f;
    float m_fluxRatio = 0.f;

    // The companions; each reads null once the World has deleted it.
    kb::EntityRef<kb::Entity> m_cannon;
    kb::EntityRef<HudBar> m_energyBar;
    kb::EntityRef<HudBar> m_fluxBar;
    kb::EntityRef<PlayerSmoke> m_smoke;
    kb::EntityRef<PlayerLash> m_lash;
    kb::EntityRef<PlayerCharge> m_charge;
    kb::EntityRef<PlayerFade> m_fade;
    kb::EntityRef<kb::Entity> m_glow;
    kb::EntityRef<kb::Entity> m_stanceWave;

    /// Least time between two cannon shots; set by the stance.
    sf::Time m_fireInterval;
    /// Not owned: the asset manager owns sounds. Null when a sound is missing (reported by its loader).
    kb::SoundAsset* m_cannonSound = nullptr;
    kb::SoundAsset* m_stanceChargeSound = nullptr;
    kb::SoundAsset* m_stanceHitSound = nullptr;
    /// Restarted at every shot.
    kb::PausableClock m_fireClock;
    /// The body's speed limit and damping as the prefab gave them, restored by reset(): a charge lifts
    /// both while it flies.
    float m_prefabSpeedLimit = -1.f;
    float m_prefabDamping = 0.f;

    PlayerHits m_hits;
    /// Hears m_hits, the energy and the flux after each update.
    ShipCues m_cues;
    /// What the pilot sees of the hits, and the shade under the ship while it materialises.
    HitPulse m_hitPulse;
    SpawnHalo m_spawnHalo;

    float m_energy = 20000.f;
    float m_maxEnergy = 20000.f;
    float m_flux = 0.f;
    float m_maxFlux = 100.f;

    Stance m_stance = Stance::Green;
    /// The flux held when the current stance change began.
    float m_stanceFlux = 0.f;
    /// A stance change is being charged (the stance action held).
    bool m_stanceChanging = false;
    /// 0 -> 1 while charging a change; 1.4 when one completes, then easing back to 0.
    float m_stanceProgress = 0.f;
    /// The stance action was held at the last look: a new change needs a fresh press.
    bool m_stanceLatch = false;

private:
    // Flight (PlayerFlight.cpp).
    void keepInBounds();
    void thrust();
    void passiveDrain();
    void followCamera();
    void animateSprites();
    void animateSpawn();

    // Combat (PlayerCombat.cpp).
    void combat();
    void readStanceAction(bool stanceHeld);
    void chargeStanceChange(bool stanceHeld);
    void completeStanceChange();
    void controlFade();
    void useSpecialMoves(float attackCost, float reserve);
    void fireCannon();

    void endMoves();
    void stopCompanionParticles();
    void updateRatios();
    void postWarnings();
    void testDeath();
    void burstAt(sf::Vector2f position, const sf::Color& color, float minScale, float maxScale, int bursts);
    /// The big green flash of the ship appearing or blowing up.
    void materialiseBurst();
    void pushMessage(const std::string& text);
    void setShipScale(float scale);
    void setShipOpacity(float opacity);
    void setSmokeIntensity(float intensity);

    void onContactBegin(kb::PhysicsContact& contact);
    bool shouldCollide(kb::PhysicsContact& contact);
};
