#pragma once

#include <kobal/System/Assets/TAsset.hpp>

#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>

#include <map>

namespace kb
{
/// A sound sample decoded into memory, with any number (up to 25) of independent playing instances.
class SoundAsset : public TAsset<sf::SoundBuffer>
{
public:
    static constexpr std::size_t MaxInstances = 25;

    using TAsset::TAsset;
    ~SoundAsset() override;

    bool load() override;

    /// Starts an instance at volumePercent of the sound volume setting. Returns its handle (1, 2, 3 ...),
    /// or 0 when the sample is not loaded or MaxInstances are live.
    unsigned play(float volumePercent);
    /// Changes the pitch of a live instance; other handles are ignored.
    void setPitch(unsigned handle, float pitch);
    void stopAll();
    /// Forgets instances that have played to their end or were stopped.
    void removeStopped();

    std::size_t instanceCount() const { return m_instances.size(); }
    /// The live instance of a handle, or null.
    const sf::Sound* instance(unsigned handle) const;

private:
    std::map<unsigned, sf::Sound> m_instances;
};
} // namespace kb
