#pragma once

#include "Enemies/EnemyEntityBase.hpp"

#include <kobal/Game/EntityRef.hpp>
#include <kobal/System/PausableClock.hpp>

#include <SFML/System/Vector2.hpp>

#include <array>

class BossBar;

/// What the boss is doing; the fight goes round the four in this order.
enum class BossPhase
{
    Attack,         ///< faces the player, keeps its distance, wobbles, fires volleys
    SpawnLeeches,   ///< spins up and throws out a spiral of leeches
    ReturnToCentre, ///< flies to the middle of the field, facing the player and firing
    Shielded,       ///< sits in the middle behind its shield, swelling with fury
};

/// Vessalor, the boss of every 62nd wave: four guns, a spiral of leeches, and a shield phase in which the
/// player's hits build up a fury that makes its guns faster and its shells harder afterwards. While it
/// lives the boss-fight flag of the shared record is set; its health shows on a BossBar.
class EnemyBossRed : public EnemyEntityBase
{
public:
    /// The guns' angles from the boss's facing, in degrees, always handled in this order.
    static constexpr std::array<float, 4> GunAngles{-33.f, -11.f, 11.f, 33.f};
    /// Pixels from the centre to each muzzle at size 1.
    static constexpr float GunReach = 280.f;
    static constexpr int LeechesPerSpiral = 50;
    static constexpr float MaxFury = 5.f;
    /// The sounds of a change of tactic and of the shield going up, in percent of the sound volume.
    static constexpr float PhaseVolume = 80.f;
    static constexpr float ShieldVolume = 75.f;

    EnemyBossRed();
    ~EnemyBossRed() override;

    void onLoad() override;
    void update() override { behave(); }
    /// Hits on the shielded boss only anger it: each of the player's bolts adds 0.2 to the fury, up to
    /// MaxFury.
    void onStruckByPlayerBolt() override;

    /// The time between volleys at the present fury.
    sf::Time volleyInterval() const;
    /// The muzzle of gun `gun` (0 ... 3) for the last facing and position.
    sf::Vector2f muzzle(int gun) const;

    kb::EntityRef<BossBar> m_bossBar;
    kb::EntityRef<kb::Entity> m_shield;
    BossPhase m_phase = BossPhase::Attack;
    kb::PausableClock m_phaseClock;
    /// World rotation in radians and world position, as at the start of the last behave().
    float m_lastRotation = 0.f;
    sf::Vector2f m_lastPosition;
    /// Size factor: the picture and the guns' reach grow with it.
    float m_size = 1.f;
    kb::PausableClock m_shieldClock;
    kb::PausableClock m_glowClock;
    kb::PausableClock m_cannonClock;
    kb::PausableClock m_leechClock;
    /// Leech ticks in the current spiral.
    int m_leechCount = 0;
    /// The boss's rage, 1 ... MaxFury: shorter volleys and harder shells. Written by the boss alone: reset
    /// to 1 when it arrives and when its shield goes up, raised by the player's bolts while shielded
    /// (onStruckByPlayerBolt()), ebbing back toward 1 outside the shield phase; it lives as long as the
    /// boss. Its shells read it when they strike.
    float m_fury = 1.f;

protected:
    void behave() override;
    void onKilled(const DamageReport& report) override;

private:
    void attack(sf::Vector2f toPlayer, float distance, float facing);
    void spawnLeeches();
    void returnToCentre(float facing);
    void shielded();
    void calm();
    void fadeShield();
    void fireCannons();
    void glowGuns(float charge);
    void fireVolley();
    void enterPhase(BossPhase phase);
    void setSize(float size);
    void announce(const char* text) const;
    /// `bursts` crimson bursts of light of `scale` (smallest, largest) within `spread` pixels of `centre`;
    /// with reduced flashes one SoftFlash of `softScale` in their place.
    void burstOfLight(sf::Vector2f centre, sf::Vector2f scale, int bursts, float spread, float softScale);

    /// The picture's scale at size 1, as the prefab gives it.
    float m_baseScale = 1.f;
};
