#include "Effects/ExplosionEffect.hpp"

#include "Effects/SoftFlash.hpp"
#include "Shared/SoundCue.hpp"

#include <kobal/Game/Components/Animation.hpp>
#include <kobal/Game/Components/Renderer.hpp>
#include <kobal/Game/Components/Transform.hpp>
#include <kobal/Game/PrefabLoader.hpp>
#include <kobal/Game/RequiredComponents.hpp>
#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/Assets/SoundAsset.hpp>
#include <kobal/System/Random.hpp>

#include <string>

namespace
{
const char* const Prefab = "data/effects/explosion.kbl";

/// Ships that blow up together (in the ship's death blast, under a lash through a pack) would start the
/// same two samples in one step: in phase, twenty of them add up to 26 dB over one, far past full scale.
/// One of them is heard as the whole blast.
soundcue::RateLimit& soundLimit()
{
    static soundcue::RateLimit limit(ExplosionEffect::SoundGap);
    return limit;
}
} // namespace

ExplosionEffect::ExplosionEffect(const kb::Entity& source)
{
    kb::PrefabLoader::load(Prefab, this);
    m_transform = kb::requireComponent<kb::Transform>(*this, Prefab, "transform");
    m_animation = kb::requireComponent<kb::Animation>(*this, Prefab, "animation");

    // Drawn in this order whatever is missing, so that a game replays the same from the same seed.
    const float scale = kb::random(0.6f, 2.2f);
    const float rotation = kb::random(-180.f, 180.f);
    const bool slower = kb::random(0, 2) == 2;
    const std::string sound = "explosion_" + std::to_string(kb::random(1, 2));
    const float volume = kb::random(40.f, 50.f);

    if (m_transform)
    {
        if (source.hasComponent<kb::Transform>())
            m_transform->m_position = source.getComponent<kb::Transform>()->getWorldPosition();
        m_transform->m_scale = {scale, scale};
        m_transform->m_rotation = rotation;
    }
    if (m_animation)
        m_animation->play(slower ? "explode_slower" : "explode");
    kb::SoundAsset* bang = kb::AssetManager::getSound(sound);
    if (bang && soundLimit().take())
        bang->play(volume);
}

void ExplosionEffect::setRandomScale(float min, float max)
{
    // Drawn even when there is no transform, so the random sequence advances the same either way.
    const float scale = kb::random(min, max);
    if (m_transform)
        m_transform->m_scale = {scale, scale};
}

void ExplosionEffect::riseSoftly()
{
    m_softlyRisen = hasComponent<kb::Renderer>() ? getComponent<kb::Renderer>() : nullptr;
    if (m_softlyRisen)
        m_softlyRisen->setOpacity(0.f);
}

void ExplosionEffect::update()
{
    if (!m_transform || !m_animation)
    {
        destroy(); // reported when it was built: nothing to show
        return;
    }
    // The smoke grows as the fire fades.
    if (m_animation->getFrame() >= GrowthFrame)
    {
        const float grown = m_transform->getWorldScale().x + 0.7f * m_deltaSeconds;
        m_transform->m_scale = {grown, grown};
    }
    if (m_softlyRisen)
        m_softlyRisen->setOpacity(SoftFlash::riseAt(m_lifeSeconds));
    if (m_animation->getState() == kb::Animation::Stopped)
        destroy();
}
