/*
 * Swaps the console's texture between framed and bare, remembering the last choice to skip
 * needless changes.
 */
#include "Hud/BottomConsole.hpp"

#include <kobal/Game/Components/Renderer.hpp>
#include <kobal/Game/Entity.hpp>

namespace
{
const char* const FramedTexture = "interface_bottom";
const char* const IdleTexture = "interface_bottom_idle";
} // namespace

void BottomConsole::attach(kb::Entity* console)
{
    m_renderer =
        console && console->hasComponent<kb::Renderer>() ? console->getComponent<kb::Renderer>() : nullptr;
    // Forgets the last choice, so the next showBarFrames() sets the texture whichever value it
    // gets.
    m_framesShown.reset();
}

void BottomConsole::showBarFrames(bool shown)
{
    if (!m_renderer || m_framesShown == shown)
        return;
    m_renderer->setTexture(shown ? FramedTexture : IdleTexture);
    m_framesShown = shown;
}
