/*
 * Sets up the window from the player's settings, creates the game scene and either runs it
 * normally or checks a replay in a hidden window. The replay given to the constructor waits in
 * m_replay until createFirstScene moves it into the scene. checkReplay reads the playback through
 * m_scene, so the scene must exist before runScenes.
 */
#include "App/Game.hpp"

#include "Controls/Bindings.hpp"
#include "Controls/ScreenMode.hpp"
#include "Replay/ReplayVerdict.hpp"
#include "Scene/GameScene.hpp"
#include "Shared/Preferences.hpp"

#include <kobal/Game/PrefabLoader.hpp>
#include <kobal/System/SceneManager.hpp>
#include <kobal/System/Settings.hpp>
#include <kobal/System/TerminationRequests.hpp>

#include <chrono>
#include <cstdio>
#include <utility>

Game::Game(Replay replay, bool verify) : m_replay(std::move(replay)), m_verify(verify) {}

void Game::configure()
{
    Bindings::load();
    preferences::load();
    const unsigned screenMode = kb::Settings::screenMode();
    m_settings.style = screenmode::windowStyle(screenMode);
    m_settings.videoMode = kb::Settings::videoMode(screenmode::known(screenMode));
    m_settings.viewWidth = 1920;
    m_settings.title = "Orvane";
    m_settings.iconFile = "data/icons/orvane_64.png";
    m_settings.antialiasingLevel = 2;
    m_settings.hidden = m_verify;
}

void Game::prepare()
{
    kb::PrefabLoader::decodeAhead(GameScene::Catalogue);
}

void Game::createFirstScene()
{
    m_scene = new GameScene();
    kb::SceneManager::setScene(m_scene);
    // Empty when the game was started without a replay. The move leaves m_replay engaged but
    // spent, so this must not run twice.
    if (m_replay)
        m_scene->watchReplay(std::move(*m_replay));
}

void Game::runScenes()
{
    if (m_verify)
        checkReplay();
    else
        GameStartup::runScenes();
}

void Game::checkReplay()
{
    const auto started = std::chrono::steady_clock::now();
    // The first digest that differs is the verdict: the steps after it would only take time.
    m_sceneManager->runUnseen(
        [this] { return m_scene->watchingReplay() && m_scene->playback().firstDifferentSecond() == 0; });
    // A duration of double counts in seconds with fractions: 1500 ms reaches judgeReplay as 1.5.
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;

    // A check stopped by a signal (Ctrl+C in its terminal) has judged nothing: no verdict on a replay
    // it did not finish.
    const ReplayVerdict verdict = kb::platform::terminationRequested()
                                      ? ReplayVerdict{3, "The check was stopped before the replay's end."}
                                      : judgeReplay(m_scene->playback(), took.count());
    std::printf("%s\n", verdict.line.c_str());
    std::fflush(stdout);
    // Stays 0 when no check runs; a stopped check gives 3, whatever the playback had shown so far.
    m_exitCode = verdict.exitCode;
}
