#include "Hud/GameMessage.hpp"

#include "Actors/ActorEntityBase.hpp"
#include "Shared/GameGlobals.hpp"

#include <kobal/Game/Components/TextRenderer.hpp>
#include <kobal/Game/Components/Transform.hpp>
#include <kobal/Game/PrefabLoader.hpp>
#include <kobal/Game/RequiredComponents.hpp>

namespace
{
const char* const Prefab = "data/game_message.kbl";
}

GameMessage::GameMessage()
{
    kb::PrefabLoader::load(Prefab, this);
    m_text = kb::requireComponent<kb::TextRenderer>(*this, Prefab, "textrenderer");
    m_transform = kb::requireComponent<kb::Transform>(*this, Prefab, "transform");
}

void GameMessage::push(const std::string& text)
{
    m_queue.push_back(text);
}

void GameMessage::update()
{
    // Has to come first, or a message pushed while the player is dead could still come up.
    dropWhileDead();
    // A line that shows nothing takes the next message at once; one on screen keeps it for a while.
    if (!m_showing || m_clock.getElapsedTime().asSeconds() >= MinimumShowSeconds)
    {
        // With nothing waiting, the flag alone goes down; the text stays set so that animate() can
        // fade it out.
        if (!m_queue.empty())
            showNext();
        else
            m_showing = false;
    }
    animate();
}

void GameMessage::clear()
{
    m_queue.clear();
    m_showing = false;
    // The resting value of a hidden line, so the next update does not replay a fade-out.
    m_pop = 0.f;
    if (m_text)
    {
        m_text->setString("");
        m_text->setOpacity(0.f);
    }
}

void GameMessage::dropWhileDead()
{
    // The ship as an actor: the message line sits below the player.
    const auto* ship = dynamic_cast<const ActorEntityBase*>(GameGlobals::get()->m_playerShip.get());
    if (!ship || !ship->isWrecked() || (!m_showing && m_queue.empty()))
        return;
    m_queue.clear();
    if (m_text)
        m_text->setString("");
    m_showing = false;
}

void GameMessage::showNext()
{
    m_clock.restart();
    m_message = m_queue.front();
    m_queue.pop_front();
    if (m_text)
        m_text->setString(m_message);
    m_pop = 2.f;
    m_showing = true;
}

void GameMessage::animate()
{
    float opacity = 0.f;
    float scale = 0.f;
    if (m_showing)
    {
        // Comes up at one and a half times its size, transparent, and settles.
        m_pop += (1.f - m_pop) * 0.125f;
        // The first update after showNext() has m_pop at 1.875, giving an opacity of about 0.23
        // and a scale of about 1.44.
        opacity = 1.f - (m_pop - 1.f) * (m_pop - 1.f);
        scale = 0.5f * m_pop + 0.5f;
    }
    else
    {
        // Shrinks toward three quarters of its size while fading out.
        m_pop += (0.f - m_pop) * 0.125f;
        // At m_pop = 1 both branches give opacity 1 and scale 1, so hiding a settled message
        // starts without a jump.
        const float fade = 1.34f * (m_pop - 1.f);
        opacity = 1.f - fade * fade;
        scale = 0.25f * m_pop + 0.75f;
    }
    if (m_text)
        m_text->setOpacity(opacity);
    if (m_transform)
        m_transform->m_scale = {scale, scale};
}
