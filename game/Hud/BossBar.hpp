#pragma once

#include <kobal/Game/EntityRef.hpp>

namespace kb
{
class Renderer;
}
class EnemyBossRed;

/// The boss's health at the top of the screen, with its name above and its percentage on the bar. Made
/// by the boss when it arrives; it takes itself down as soon as the boss fight is over, and its two texts
/// with it.
class BossBar : public kb::Entity
{
public:
    /// `boss` must be spawned already.
    explicit BossBar(EnemyBossRed* boss);
    ~BossBar() override;

    void update() override;

    kb::EntityRef<kb::Entity> m_percentText;
    kb::EntityRef<kb::Entity> m_nameText;
    kb::EntityRef<EnemyBossRed> m_boss;
    /// The displayed fill, 0 ... 1.
    float m_shown = 1.f;

private:
    /// Owned by this entity; null when the prefab gave none (reported).
    kb::Renderer* m_renderer = nullptr;
};
