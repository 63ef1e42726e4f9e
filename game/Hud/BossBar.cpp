#include "Hud/BossBar.hpp"

#include "Enemies/EnemyBossRed.hpp"
#include "Hud/BarFill.hpp"
#include "Shared/GameGlobals.hpp"
#include "Shared/Prefab.hpp"

#include <kobal/Game/Components/Renderer.hpp>
#include <kobal/Game/Components/TextRenderer.hpp>
#include <kobal/Game/PrefabLoader.hpp>
#include <kobal/Game/RequiredComponents.hpp>

#include <cstdio>

namespace
{
const char* const Prefab = "data/boss_bar.kbl";

void setText(kb::Entity* entity, const std::string& text)
{
    if (entity && entity->hasComponent<kb::TextRenderer>())
        entity->getComponent<kb::TextRenderer>()->setString(text);
}
} // namespace

BossBar::BossBar(EnemyBossRed* boss) : m_boss(boss)
{
    kb::PrefabLoader::load(Prefab, this);
    m_renderer = kb::requireComponent<kb::Renderer>(*this, Prefab, "renderer");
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
    if (!GameGlobals::get()->m_bossActive)
    {
        destroy();
        return;
    }
    const EnemyBossRed* boss = m_boss.get();
    if (!boss)
        return;
    m_shown = hud::easeFill(m_shown, boss->m_health / boss->m_maxHealth);
    char percent[32];
    std::snprintf(percent, sizeof percent, "Boss %.1f%%", m_shown * 100.f);
    setText(m_percentText.get(), percent);
    hud::feedShader(m_renderer, -100.f, m_shown * 0.45f);
}
