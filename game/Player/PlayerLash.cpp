/*
 * Runs a blade sweep around the ship, with the sprite animation as its clock. start() sets the
 * first angle and rate, and update() then glides angle and intensity by their per-second rates,
 * draws the trail, takes over a new keyframe once the animation shows another frame, and tests for
 * hits. Intensity is shared by the blade's scale, the trail's density and distance, and the reach
 * of a strike. The lash ends when the animation stops playing or stop() is called.
 */
#include "Player/PlayerLash.hpp"

#include "Actors/ActorEntityBase.hpp"
#include "Actors/AreaDamage.hpp"
#include "Effects/ParticleBurst.hpp"
#include "Player/PlayerEntity.hpp"
#include "Shared/GameGlobals.hpp"
#include "Shared/SoundCue.hpp"

#include <kobal/Game/Components/Animation.hpp>
#include <kobal/Game/Components/Physics.hpp>
#include <kobal/Game/Components/Transform.hpp>
#include <kobal/Game/ParticleEntity.hpp>
#include <kobal/Game/PrefabLoader.hpp>
#include <kobal/Game/RequiredComponents.hpp>
#include <kobal/Game/World.hpp>
#include <kobal/System/Camera.hpp>
#include <kobal/System/Math.hpp>
#include <kobal/System/Random.hpp>

#include <cmath>

namespace
{
const char* const Prefab = "data/effects/player_lash.kbl";
constexpr int LastKey = PlayerLash::KeyCount - 1;

// Unwrapped on purpose: the values rise from -180 past 180 to 357, so the difference between
// neighbours gives a positive rate. Wrapped angles would send the blade backwards at the seam, and
// the trail loop, which counts upward, would emit nothing there.
constexpr std::array<float, PlayerLash::KeyCount> AngleKeys{
    -180.f,   -177.2041f, -168.5363f, -153.7281f, -132.7766f, -105.9901f, -73.9754f, -37.5615f,
    2.3147f,  44.721f,    88.816f,    133.889f,   179.379f,   224.854f,   270.f,     294.71f,
    309.299f, 320.743f,   330.371f,   338.701f,   345.958f,   352.191f,   357.227f,
};
constexpr std::array<float, PlayerLash::KeyCount> IntensityKeys{
    0.0319606f, 0.2195312f, 0.399276f, 0.6296276f, 0.8626905f, 0.989502f, 1.f,        1.f,
    1.f,        1.f,        1.f,       1.f,        0.957546f,  0.881436f, 0.792893f,  0.698018f,
    0.59976f,   0.5f,       0.40024f,  0.301982f,  0.207107f,  0.118564f, 0.0424537f,
};
} // namespace

PlayerLash::PlayerLash(PlayerEntity* player)
    : m_player(player), m_angleKeys(AngleKeys), m_intensityKeys(IntensityKeys)
{
    kb::PrefabLoader::load(Prefab, this);
    m_transform = kb::requireComponent<kb::Transform>(*this, Prefab, "transform");
    m_animation = kb::requireComponent<kb::Animation>(*this, Prefab, "animation");
}

float PlayerLash::framesPerSecond() const
{
    const int frameTime = m_animation ? m_animation->getFrameTime() : 0;
    // Frame time is in milliseconds: 40 gives 25 frames per second. The 0 result makes every rate
    // built on it 0 instead of dividing by zero.
    return frameTime > 0 ? 1000.f / static_cast<float>(frameTime) : 0.f;
}

void PlayerLash::start()
{
    if (m_running || !m_animation)
        return;
    m_running = true;
    m_animation->play("cleave");
    soundcue::play("player_lash", SwingVolume);
    m_progress = 0.f;
    m_key = 0;
    m_sweepSinceHit = 0.f;
    m_angle = m_angleKeys[0];
    m_nextAngle = m_angleKeys[1];
    // Set by hand because followKeyframe() ignores a key equal to m_key, which is already 0. At 25
    // frames per second the first step of about 2.8 degrees gives 70 degrees per second.
    m_angleRate = framesPerSecond() * (m_nextAngle - m_angle);
    if (m_transform)
        m_transform->m_rotation = m_angle;
}

void PlayerLash::stop()
{
    m_running = false;
    m_progress = 0.f;
    m_key = 0;
    m_sweepSinceHit = 0.f;
    // All three must go: update() writes the scale from m_intensity even when idle, so a leftover
    // value would bring the blade back.
    m_intensity = m_nextIntensity = m_intensityRate = 0.f;
    if (m_transform)
    {
        m_transform->m_scale = {0.f, 0.f};
        m_transform->m_rotation = 0.f; // unseen: the next lash starts from its own angle
    }
}

void PlayerLash::update()
{
    if (m_transform)
        m_transform->m_scale = {m_intensity, m_intensity};
    PlayerEntity* player = m_player.get();
    // A finished animation ends the lash here without stop(), so angle and intensity keep their
    // last values.
    if (!m_running || !player || !m_animation || !m_transform ||
        m_animation->getState() != kb::Animation::Playing)
    {
        m_running = false;
        return;
    }

    const float previous = m_angle;
    const float swept = m_angleRate * m_deltaSeconds;
    m_angle += swept;
    m_sweepSinceHit += swept;
    glideIntensity();
    m_transform->m_rotation = m_angle;
    m_transform->m_scale = {1.7f * m_intensity, 1.7f * m_intensity};
    // Reaches 1 after KeyCount frames: at 25 frames per second it grows by about 1.09 per second,
    // so in 0.92 seconds.
    m_progress += framesPerSecond() / KeyCount * m_deltaSeconds;

    const sf::Vector2f centre = m_transform->getWorldPosition();
    // Before followKeyframe(), which snaps m_angle: the trail has to cover the stretch just
    // glided, from the previous angle to this one.
    if (m_key < LastKey)
        leaveTrail(previous, centre);
    followKeyframe();
    // Counts glided degrees, not the snaps. Nothing remembers who was struck, so an enemy can be
    // hit again by a later test while it is still within HitHalfAngle of the blade.
    if (m_sweepSinceHit >= SweepPerTest && m_key >= 1 && m_key < LastKey)
        strike(*player, centre);
}

void PlayerLash::glideIntensity()
{
    // The glide stops at the next keyframe's value. An update longer than two animation frames (a slow
    // frame of the game) would otherwise overshoot, and each keyframe aim back at the next one from
    // further away: the blade would swell without bound and its trail would never finish emitting.
    m_intensity += m_intensityRate * m_deltaSeconds;
    if (m_intensityRate > 0.f && m_intensity > m_nextIntensity)
        m_intensity = m_nextIntensity;
    else if (m_intensityRate < 0.f && m_intensity < m_nextIntensity)
        m_intensity = m_nextIntensity;
}

void PlayerLash::leaveTrail(float fromAngle, sf::Vector2f centre) const
{
    kb::ParticleEntity* bits = GameGlobals::get()->m_impactBitsParticles.get();
    if (!bits)
        return;
    // One step per whole degree swept; the sparks land 400 to 560 x intensity pixels out along the blade
    // and drift along its tangent.
    for (float a = fromAngle; a <= m_angle; a += 1.f)
    {
        const float theta = kb::math::toRadians(a - 5.f);
        bits->setParticleScale(0.06f, 0.12f);
        bits->setParticleColor(sf::Color(180, 100, 30, 255));
        // Truncated, so a faint blade leaves no sparks: progress 0.5 at intensity 1 gives 2.75,
        // hence 2, while progress 0.05 at intensity 0.2 gives 0.
        const int count = static_cast<int>((5.f * m_progress * m_intensity + 3.f * m_intensity) * 0.5f);
        for (int i = 0; i < count; ++i)
        {
            const float s = kb::random(8.f - 5.f * m_intensity, 10.f);
            // The curve peaks at s = 10 with exactly 560 x intensity. At full intensity s starts
            // at 3, which gives about 403; a weaker blade raises that lower bound and narrows the
            // band.
            const float distance = (10.f * (s + 10.f) - (s - 5.f) * (s - 5.f)) / 175.f * 560.f * m_intensity;
            const sf::Vector2f spot = centre + distance * kb::math::direction(theta);
            bits->setPosition(spot.x, spot.y);
            bits->setParticleVelocity(kb::random(-200.f, 0.f), theta - kb::math::Pi / 2.f, 1.f);
            bits->emitOnce();
        }
    }
}

void PlayerLash::followKeyframe()
{
    const int key = m_animation->getFrame() - 1;
    // While the same frame shows, the rates already set carry on.
    if (key == m_key || key < 0 || key > LastKey)
        return; // a sheet outside frames 1 ... 23 is refused by the data check, never indexed
    // The angle snaps to each keyframe and glides toward the next over one frame; the intensity only glides.
    const float fps = framesPerSecond();
    m_key = key;
    m_angle = m_angleKeys[key];
    m_nextAngle = key < LastKey ? m_angleKeys[key + 1] : m_angleKeys[key];
    m_angleRate = fps * (m_nextAngle - m_angle);
    // The rate starts from the intensity actually reached, not from the table, so a glide that
    // fell short is made up over the next frame. The last key aims at the current value, which
    // stops the change.
    m_nextIntensity = key < LastKey ? m_intensityKeys[key + 1] : m_intensity;
    m_intensityRate = fps * (m_nextIntensity - m_intensity);
}

void PlayerLash::strike(PlayerEntity& player, sf::Vector2f centre)
{
    m_sweepSinceHit = 0.f;
    const kb::Physics* body = player.components().physics;
    if (!body)
        return;
    const std::shared_ptr<GameGlobals> globals = GameGlobals::get();
    // Knocks enemies 120 degrees ahead of the blade's angle, the same direction for all enemies in
    // one strike.
    const float knock = kb::math::toRadians(m_angle + 120.f);
    // Where the enemy being hit stood when the blade reached it.
    sf::Vector2f position;
    const auto aim = [&](const ActorEntityBase& enemy, DamageReport& report)
    {
        if (!kb::World::exists(&enemy))
            return false;
        position = enemy.worldPosition();
        const float bearing = kb::math::toDegrees(kb::math::angleTo(centre, position));
        // The blade's angle runs past 180, so the difference needs wrapping: bearing -5 against
        // blade 352 is -357 raw but 3 wrapped, a hit.
        if (std::abs(kb::math::wrapDegrees(bearing - m_angle)) > HitHalfAngle)
            return false;
        report.source = &player;
        report.damage = HitDamage * player.getDamageMultiplier();
        report.angle = knock;
        return true;
    };
    // Reads the position that aim stored for the same enemy, so it depends on running before aim
    // moves on to another.
    const auto landed = [&](bool killed)
    {
        if (killed)
            kb::Camera::addShake(2.f);
        effects::burst(globals->m_impactParticles.get(), position, sf::Color(255, 200, 90, 255), 0.7f, 1.25f);
        if (kb::ParticleEntity* bits = effects::prepare(globals->m_impactBitsParticles.get(), position,
                                                        sf::Color(255, 200, 100, 255), 0.02f, 0.08f))
        {
            for (int i = 0; i < 8; ++i)
            {
                bits->setParticleVelocity(kb::random(50.f, 150.f), knock, kb::random(2.f, 30.f));
                bits->emitOnce();
            }
        }
    };
    damageEnemiesWithin(body, Reach * m_intensity, aim, landed);
}
