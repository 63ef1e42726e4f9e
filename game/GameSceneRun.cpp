#include "GameScene.hpp"

#include "GameGlobals.hpp"

#include <kobal/Game/Components/Renderer.hpp>
#include <kobal/System/Window.hpp>

#include <SFML/Graphics/RenderWindow.hpp>

// The run: its tally goes to the records when the game ends, and its summary shows over the game-over
// picture, as opaque as the picture.

void GameScene::endRun()
{
    RunTally& tally = GameGlobals::get()->m_runTally;
    if (!tally.end() || m_watchingReplay)
        return;
    m_records.submit(tally.figures());
}

void GameScene::draw()
{
    if (!m_gameOverParts.renderer || !kb::Window::m_window)
        return; // the picture's parts were reported when the level was built
    const RunFigures run = GameGlobals::get()->m_runTally.figures();
    // Marks compare with the records as they stood before this run: it reaches them when the game ends.
    const Records::Beaten beaten = m_watchingReplay ? Records::Beaten() : m_records.beatenBy(run);
    const float opacity = static_cast<float>(m_gameOverParts.renderer->m_color.a) / 255.f;
    m_runSummary.draw(*kb::Window::m_window, run, beaten, opacity);
}
