#pragma once

#include "Enemies/EnemyEntityBase.hpp"

/// The red boss. For now it only opens the boss fight when it arrives; the fight itself comes with the
/// boss's behaviour.
class EnemyBossRed : public EnemyEntityBase
{
public:
    EnemyBossRed();

    /// The boss's rage, 1 ... 5: its bullets hit harder with it.
    float m_fury = 1.f;

protected:
    // The fight itself comes with the boss's behaviour; until then it hovers and dies plainly.
    void behave() override {}
    void onKilled(const DamageReport&) override {}
};
