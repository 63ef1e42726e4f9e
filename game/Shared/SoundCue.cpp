/*
 * Plays sounds by id and thins out enemy fire: the distance sets the gain first, then a limit kept
 * per id decides whether the shot sounds.
 */
#include "Shared/SoundCue.hpp"

#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/Assets/SoundAsset.hpp>

#include <algorithm>
#include <cmath>
#include <map>

namespace soundcue
{
namespace
{
constexpr float NearPixels = 500.f;
constexpr float FarPixels = 2200.f;
constexpr float FarGain = 0.25f;
constexpr float SilentPixels = 2600.f;
} // namespace

bool play(const std::string& id, float volume, float pitch)
{
    kb::SoundAsset* sound = kb::AssetManager::getSound(id);
    if (!sound)
        return false;
    const unsigned handle = sound->play(volume);
    if (handle != 0 && pitch != 1.f)
        sound->setPitch(handle, pitch);
    return handle != 0;
}

float distanceGain(float distance)
{
    if (distance > SilentPixels)
        return 0.f;
    // At 1350 px, t is 850 / 1700 = 0.5 and the gain 1 - 0.75 * 0.5 = 0.625.
    const float t = std::clamp((distance - NearPixels) / (FarPixels - NearPixels), 0.f, 1.f);
    return 1.f + (FarGain - 1.f) * t;
}

bool RateLimit::take()
{
    if (m_taken && m_sinceTaken.getElapsedTime() < m_gap)
        return false;
    m_sinceTaken.restart();
    m_taken = true;
    return true;
}

void enemyFire(const std::string& id, sf::Vector2f from, sf::Vector2f listener, float volume, sf::Time gap)
{
    const sf::Vector2f offset = from - listener;
    const float gain = distanceGain(std::hypot(offset.x, offset.y));
    // Leaves before the limit is touched, so a shot too far off to hear does not use up the gap of
    // a near one.
    if (gain <= 0.f)
        return;
    static std::map<std::string, RateLimit> limits;
    // The gap given first for an id stays: try_emplace leaves an existing limit as it is.
    RateLimit& limit = limits.try_emplace(id, gap).first->second;
    if (limit.take())
        play(id, volume * gain);
}
} // namespace soundcue
