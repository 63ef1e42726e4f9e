#pragma once

#include "Hud/HudBar.hpp"

#include <kobal/Game/EntityRef.hpp>

/// The boss's health at the top of the screen, with its name above and its percentage on the bar. Made
/// by the boss when it arrives, with the boss's health as its source; it takes itself down as soon as the
/// boss fight is over (GameGlobals::m_bossActive), and its two texts with it.
class BossBar : public HudBar
{
public:
    /// The source's owner must be spawned already.
    explicit BossBar(BarSource source);
    ~BossBar() override;

    void update() override;

    kb::EntityRef<kb::Entity> m_percentText;
    kb::EntityRef<kb::Entity> m_nameText;
};
