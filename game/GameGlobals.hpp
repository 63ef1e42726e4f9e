#pragma once

#include <memory>

namespace kb
{
class ParticleEntity;
}

/// The small shared record through which game objects reach the shared effects and the fight's state.
/// One per process: get() creates it on first use and it lives until the process ends.
struct GameGlobals
{
    kb::ParticleEntity* m_impactParticles = nullptr;
    kb::ParticleEntity* m_impactBitsParticles = nullptr;
    bool m_bossActive = false;

    static std::shared_ptr<GameGlobals> get();
};
