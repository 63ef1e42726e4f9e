/*
 * Holds one sound sample and the instances that play it, each known by a handle. play() adds an
 * instance; it stays in m_instances after it ends, and counts towards MaxInstances, until
 * removeStopped() or stopAll() erases it.
 */
#include <kobal/System/Assets/SoundAsset.hpp>

#include <kobal/System/Log.hpp>
#include <kobal/System/Platform.hpp>
#include <kobal/System/Settings.hpp>

namespace kb
{
SoundAsset::~SoundAsset()
{
    stopAll(); // no instance may outlive the sample it plays
}

bool SoundAsset::load()
{
    sf::SoundBuffer& buffer = createResource("Sound sample has already been loaded");
    if (!buffer.loadFromFile(m_filename))
    {
        Log::stream << "Unable to open sound file: " << m_filename;
        Log::flush(Log::Error);
        return false;
    }
    m_loaded = true;
    return true;
}

unsigned SoundAsset::play(float volumePercent)
{
    // 0 means nothing was started; real handles begin at 1.
    if (!m_loaded || m_instances.size() >= MaxInstances || !platform::hasSoundOutput())
        return 0;
    // One above the highest handle still held: with 1 and 2 left the next is 3, even if an earlier
    // 3 was erased.
    const unsigned handle = m_instances.empty() ? 1u : m_instances.rbegin()->first + 1;
    sf::Sound& sound = m_instances[handle];
    sound.setBuffer(*m_asset);
    // The volume is set before the start so that no instance is ever heard at full volume.
    sound.setVolume(Settings::soundVolume() / 100.f * volumePercent);
    sound.play();
    return handle;
}

void SoundAsset::setPitch(unsigned handle, float pitch)
{
    const auto found = m_instances.find(handle);
    if (found != m_instances.end())
        found->second.setPitch(pitch);
}

void SoundAsset::stopAll()
{
    for (auto& [handle, sound] : m_instances)
        sound.stop();
    m_instances.clear();
}

void SoundAsset::removeStopped()
{
    for (auto it = m_instances.begin(); it != m_instances.end();)
    {
        if (it->second.getStatus() == sf::Sound::Stopped)
            it = m_instances.erase(it);
        else
            ++it;
    }
}

// Null for an unknown handle. The pointer is good only until the instance is erased.
const sf::Sound* SoundAsset::instance(unsigned handle) const
{
    const auto found = m_instances.find(handle);
    return found != m_instances.end() ? &found->second : nullptr;
}
} // namespace kb
