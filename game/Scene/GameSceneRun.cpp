#include "Scene/GameScene.hpp"

#include "Player/PlayerEntity.hpp"
#include "Shared/GameGlobals.hpp"
#include "Shared/Harm.hpp"
#include "Shared/Preferences.hpp"

#include <kobal/Game/Components/Renderer.hpp>
#include <kobal/System/Input.hpp>
#include <kobal/System/SceneManager.hpp>
#include <kobal/System/Window.hpp>

#include <SFML/Graphics/RenderWindow.hpp>

#include <utility>

// The run: its tally goes to the records and its replay to the shelf when the ship is destroyed or the game
// ends otherwise, and its summary shows over the game-over picture, as opaque as the picture.

namespace
{
ReplaySummary summaryOf(const RunFigures& run)
{
    const auto figure = [](int value) { return static_cast<std::uint32_t>(value); };
    return {figure(run.wave), figure(run.seconds), figure(run.destroyed), figure(run.bosses)};
}
} // namespace

void GameScene::keepDestroyedRun()
{
    // The tally ends here for a watched run too, as it did for the recorded one.
    if (!GameGlobals::get()->m_runTally.end() || m_watchingReplay)
        return;
    preferences::saveSeenHints();
    const RunFigures run = GameGlobals::get()->m_runTally.figures();
    raiseRecords(run);
    // Like the records: a run that was over before it began is not worth keeping.
    if (run.seconds >= 1)
        m_shelf.keep(m_recorder.snapshot(RunEnd::ShipDestroyed, summaryOf(run)));
    m_keptAtDestruction = true;
}

void GameScene::endRun(bool closing)
{
    RunTally& tally = GameGlobals::get()->m_runTally;
    const bool underWay = tally.end();
    const bool kept = std::exchange(m_keptAtDestruction, false);
    if (m_watchingReplay || !(underWay || kept))
        return;
    preferences::saveSeenHints();
    const RunFigures run = tally.figures();
    if (underWay)
        raiseRecords(run);
    const RunEnd end = m_player->m_dead ? RunEnd::ShipDestroyed
                       : closing        ? RunEnd::ClosedGame
                                        : RunEnd::LeftGame;
    m_lastReplay = m_recorder.finish(end, summaryOf(run));
    if (run.seconds >= 1)
        m_shelf.keep(m_lastReplay);
    m_lastRun = LastRun{run, end == RunEnd::ShipDestroyed ? "ship destroyed" : "retired",
                        GameGlobals::get()->m_difficulty};
}

void GameScene::raiseRecords(const RunFigures& run)
{
    const Difficulty difficulty = GameGlobals::get()->m_difficulty;
    m_beaten = m_records.beatenBy(run, difficulty);
    m_records.submit(run, difficulty);
}

void GameScene::draw()
{
    if (!kb::Window::m_window)
        return;
    if (m_watchingReplay)
        followViewer(m_viewer.followPad());
    if (m_watchingReplay) // unless the pad just left the replay
        m_viewer.draw(*kb::Window::m_window, static_cast<int>(m_playback.played() / StepsPerDigest),
                      static_cast<int>(m_playback.replay().header.steps / StepsPerDigest));
    if (std::exchange(m_playAgainAsked, false))
        playAgain();
    if (std::exchange(m_watchAsked, false))
        watchRunJustPlayed();
    m_bottomConsole.showBarFrames(m_player->barsShown());
    drawFlightOverlay();
    if (!m_gameOverParts.renderer)
        return; // the picture's parts were reported when the level was built
    const RunTally& tally = GameGlobals::get()->m_runTally;
    const RunFigures run = tally.figures();
    // Marks compare with the records as they stood before this run, which reached them when it ended.
    const Records::Beaten beaten = m_watchingReplay ? Records::Beaten()
                                   : tally.underWay()
                                       ? m_records.beatenBy(run, GameGlobals::get()->m_difficulty)
                                       : m_beaten;
    const float opacity = static_cast<float>(m_gameOverParts.renderer->m_color.a) / 255.f;
    // The difficulty heads the cause: the summary says which records it was measured against.
    const std::string cause = m_player->m_dead
                                  ? std::string(difficulty::name(GameGlobals::get()->m_difficulty)) +
                                        " \xc2\xb7 " + destroyedBy(m_player->m_hits.fatal)
                                  : "";
    m_runSummary.draw(*kb::Window::m_window, run, beaten, cause, opacity);
    if (m_playing && m_player->m_dead && !m_watchingReplay)
        m_gameOverMenu.draw(*kb::Window::m_window, opacity);
}

void GameScene::drawFlightOverlay()
{
    sf::RenderWindow& window = *kb::Window::m_window;
    const bool flying = m_playing && !kb::SceneManager::overlayActive && !m_player->m_dead;
    const bool runLine = flying && preferences::runLineShown();
    m_runLine.draw(window, GameGlobals::get()->m_runTally.figures(), runLine ? 1.f : 0.f);
    m_hints.draw(window, flying && !m_watchingReplay && !kb::SceneManager::paused);
}

void GameScene::followGameOverMenu()
{
    // The Enter of Alt+Enter switched the screen mode: it does not play again.
    if (std::exchange(m_screenModeSwitched, false))
        kb::Input::wasKeyPressed(sf::Keyboard::Return);
    const sf::Vector2f windowSize =
        kb::Window::m_window ? sf::Vector2f(kb::Window::m_window->getSize()) : sf::Vector2f();
    switch (m_gameOverMenu.takeInput(m_player->m_deathClock.getElapsedTime().asSeconds(), windowSize))
    {
    case GameOverMenu::Choice::PlayAgain:
        m_playAgainAsked = true;
        break;
    case GameOverMenu::Choice::WatchReplay:
        m_watchAsked = true;
        break;
    case GameOverMenu::Choice::MainMenu:
        returnToMenu();
        break;
    case GameOverMenu::Choice::None:
        break;
    }
}
