/*
 * Adds two text entities to a HUD bar and ties all three to the boss fight. The end of the fight
 * is checked before anything else in an update, and the bar's destructor takes the texts along.
 */
#include "Hud/BossBar.hpp"

#include "Shared/GameGlobals.hpp"
#include "Shared/Prefab.hpp"

#include <kobal/Game/Components/TextRenderer.hpp>

#include <cstdio>
#include <utility>

namespace
{
const BarStyle Style = []
{
    BarStyle style;
    style.prefab = "data/boss_bar.kbl";
    style.direction = -100.f;
    style.fullShare = 0.45f;
    style.startShown = 1.f;
    return style;
}();

void setText(kb::Entity* entity, const std::string& text)
{
    if (entity && entity->hasComponent<kb::TextRenderer>())
        entity->getComponent<kb::TextRenderer>()->setString(text);
}
} // namespace

BossBar::BossBar(BarSource source) : HudBar(Style, std::move(source))
{
    m_percentText = spawnPrefab("data/boss_text.kbl");
    m_nameText = spawnPrefab("data/boss_name.kbl");
    setText(m_nameText.get(), "Vessalor");
}

BossBar::~BossBar()
{
    // Either text may have gone first: at shutdown the World deletes in its own order.
    if (kb::Entity* text = m_percentText.get())
        text->destroy();
    if (kb::Entity* text = m_nameText.get())
        text->destroy();
}

void BossBar::update()
{
    // Comes before refill(), so the bar goes even while its owner still lives.
    if (!GameGlobals::get()->m_bossActive)
    {
        destroy();
        return;
    }
    if (!refill())
        return;
    char percent[32];
    // Prints the eased fill, not the true health: a drop from 1 to 0.5 first reads "Boss 90.0%".
    std::snprintf(percent, sizeof percent, "Boss %.1f%%", m_shown * 100.f);
    setText(m_percentText.get(), percent);
}
