#include "support/ScriptedGame.hpp"

#include "Enemies/EnemyBossRed.hpp"
#include "Enemies/EnemyEntityBase.hpp"
#include "Player/PlayerCharge.hpp"
#include "Player/PlayerEntity.hpp"
#include "Player/PlayerLash.hpp"
#include "Scene/GameScene.hpp"
#include "Shared/GameGlobals.hpp"

#include <kobal/Game/Components/Physics.hpp>
#include <kobal/System/Camera.hpp>
#include <kobal/System/SceneManager.hpp>
#include <kobal/System/Window.hpp>

#include <SFML/Graphics/Transform.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <thread>

namespace test
{
namespace
{
constexpr int StepsPerSecond = 60;
/// Every 24 s, from 12 s in, the game is paused for a second and a half.
constexpr int PauseEvery = 24 * StepsPerSecond;
constexpr int PauseAt = 12 * StepsPerSecond;
constexpr int PauseSteps = 90;
/// The boss comes with the 62nd wave, later than most runs of this script reach; it is brought in.
constexpr int BossAt = 30 * StepsPerSecond;
} // namespace

Playthrough ScriptedGame::play(int seconds, int framesPerSecond)
{
    Playthrough run;
    startGame();
    const auto begin = std::chrono::steady_clock::now();
    for (int n = 0; n < seconds * StepsPerSecond; ++n)
    {
        if (realTime)
            std::this_thread::sleep_until(begin + std::chrono::microseconds(1000000ll * n / StepsPerSecond));
        if (!game().isPlaying())
            startGame(); // the ship died and the game went back to the menu
        script(n);
        if (n * framesPerSecond / StepsPerSecond != (n + 1) * framesPerSecond / StepsPerSecond)
            frame();
        else
            step();
        observe(run);
        if (afterStep)
            afterStep(n);
        if ((n + 1) % StepsPerSecond == 0)
            run.digests.push_back(game().stateDigest());
    }
    return run;
}

/// "New game" clicked on the main menu, in frames drawn alike in every run: the menus take their clicks
/// while they draw.
void ScriptedGame::startGame()
{
    pilot.letGo();
    frames(2);
    clickAt(mainItemPoint(0));
    if (!game().isPlaying())
        throw std::runtime_error("\"New game\" did not start a game");
}

/// The input of step `n`: the pilot flies, except while the game is paused; the boss is brought in.
void ScriptedGame::script(int n)
{
    const int sincePause = (n + PauseEvery - PauseAt) % PauseEvery;
    if (sincePause == 0)
        m_pausing = flying(); // Escape would end a game whose ship is dead
    if (m_pausing && sincePause < PauseSteps + 2)
    {
        // Escape pauses the game, and a second press on the pause menu resumes it.
        pilot.letGo();
        if (sincePause == 0 || sincePause == PauseSteps)
            devices.pressKey(sf::Keyboard::Escape);
        else if (devices.keysDown.count(sf::Keyboard::Escape))
            devices.releaseKey(sf::Keyboard::Escape);
        return;
    }
    if (n == BossAt && !GameGlobals::get()->m_bossActive)
        kb::World::spawn<EnemyBossRed>()->components().physics->setPosition(0.f, 0.f);
    if (flying())
    {
        pilot.fly(player());
        moveMouse(exactPointer(pilot.aim()));
    }
    else
        pilot.letGo();
}

bool ScriptedGame::flying() const
{
    return player().m_state == PlayerState::Playing && !player().m_dead;
}

/// The window pixel that points the game at nearly `world`, and at exactly the same place in every window.
/// The mouse rests on whole pixels, and a pixel covers a different patch of the field in every window, so
/// most places cannot be pointed at alike. Steps of 240 by 135 view units from the view's centre can: they
/// fall on whole pixels in the windows the tests use, and every step from that pixel back to the field
/// (Camera::screenToWorld) is exact in binary. The aim snaps to the nearest of them, chosen by the camera
/// alone, which the game moves alike in every run.
sf::Vector2f ScriptedGame::exactPointer(sf::Vector2f world) const
{
    sf::Transform camera;
    camera.translate(-kb::Camera::position.x, kb::Camera::position.y)
        .rotate(-kb::Camera::rotation)
        .scale(kb::Camera::zoom, kb::Camera::zoom);
    const sf::Vector2f offset = camera.getInverse().transformPoint(world.x, -world.y);
    const long right = std::clamp(std::lround(offset.x / 240.f), -3l, 3l);
    const long up = std::clamp(std::lround(offset.y / 135.f), -3l, 3l);

    const sf::Vector2u window = kb::Window::size(), view = kb::Window::viewSize();
    EXPECT_EQ(240 * window.x % view.x, 0u) << "this window cannot point exactly";
    EXPECT_EQ(135 * window.y % view.y, 0u) << "this window cannot point exactly";
    const long x = static_cast<long>(window.x / 2) + static_cast<long>(240 * window.x / view.x) * right;
    const long y = static_cast<long>(window.y / 2) - static_cast<long>(135 * window.y / view.y) * up;
    return {static_cast<float>(x), static_cast<float>(y)};
}

void ScriptedGame::observe(Playthrough& run) const
{
    int enemies = 0;
    for (const auto& entity : kb::World::getEntities())
        enemies += dynamic_cast<const EnemyEntityBase*>(entity.get()) != nullptr;
    run.mostEnemies = std::max(run.mostEnemies, enemies);
    run.furthestWave = std::max(run.furthestWave, game().waveCount());
    run.paused = run.paused || kb::SceneManager::paused;
    run.lashed = run.lashed || (player().m_lash.get() && player().m_lash.get()->m_running);
    run.charged = run.charged || (player().m_charge.get() && player().m_charge.get()->m_running);
    run.faded = run.faded || player().isFading();
    run.red = run.red || player().m_stance == Stance::Red;
    run.bossFought = run.bossFought || GameGlobals::get()->m_bossActive;
}
} // namespace test
