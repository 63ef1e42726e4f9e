/*
 * Eases the energy bar toward the player's share of energy at each update, and stands still once
 * the player's reference is empty.
 */
#include "Hud/EnergyBar.hpp"

#include "Hud/BarFill.hpp"
#include "Player/PlayerEntity.hpp"

#include <kobal/Game/Components/Renderer.hpp>
#include <kobal/Game/PrefabLoader.hpp>
#include <kobal/Game/RequiredComponents.hpp>

namespace
{
const char* const Prefab = "data/energy_bar.kbl";
}

EnergyBar::EnergyBar(PlayerEntity* player) : m_player(player)
{
    kb::PrefabLoader::load(Prefab, this);
    m_renderer = kb::requireComponent<kb::Renderer>(*this, Prefab, "renderer");
}

void EnergyBar::update()
{
    const PlayerEntity* player = m_player.get();
    if (!player)
        return;
    // A ratio of 0.5 takes a fill of 1 to 0.9, which reaches the shader as 0.405.
    m_shown = hud::easeFill(m_shown, player->m_energy / player->m_maxEnergy);
    hud::feedShader(m_renderer, -100.f, m_shown * 0.45f);
}
