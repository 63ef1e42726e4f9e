/*
 * Runs fights on the bare play field: the constructor starts the World, loads the catalogue and
 * spawns the player, and each step carries scripted events through input, sounds, camera and
 * controls into the World. The other stepping helpers all end in step(sf::Time), which keeps the
 * step count. Much of the state is global, so the destructor shuts the services down and resets
 * the game record for the next test.
 */
#include "support/ArenaFixture.hpp"

#include "Controls/Controls.hpp"
#include "Player/PlayerEntity.hpp"
#include "Scene/Level.hpp"
#include "Shared/GameGlobals.hpp"

#include <kobal/Services.hpp>
#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/Camera.hpp>
#include <kobal/System/Input.hpp>
#include <kobal/System/Random.hpp>
#include <kobal/System/SceneManager.hpp>

namespace test
{
namespace
{
constexpr unsigned ArenaSeed = 20261215;
} // namespace

ArenaFixture::ArenaFixture()
{
    kb::SceneManager::paused = false;
    kb::World::init({0.f, 0.f});
    kb::AssetManager::loadManifest(arenaCatalogue(), "data", "the arena's catalogue");

    m_player = kb::World::spawn<PlayerEntity>();
    level::spawnSharedEffects(*GameGlobals::get());
    m_player->beginSpawn();
    // Seeded last, so that random numbers drawn during the setup cannot shift those a test sees.
    kb::reseedRandom(ArenaSeed);
}

ArenaFixture::~ArenaFixture()
{
    kb::shutdownServices();
    *GameGlobals::get() = GameGlobals();
}

void ArenaFixture::step()
{
    // The overload raises m_steps itself, hence the + 1: the first step lasts 16666 microseconds,
    // the next two 16667 each.
    step(ManualTime::stepLength(m_steps + 1));
}

void ArenaFixture::step(sf::Time length)
{
    ++m_steps;
    time.advance(length);
    sf::Event event;
    while (devices.pollEvent(event))
        kb::Input::handleEvent(event);
    kb::AssetManager::updateSounds();
    if (m_aiming)
        kb::Camera::position = -m_aim;
    controls::beginLiveStep(); // as the game scene does before the World steps
    kb::World::update();
    kb::Input::forgetUnreadPresses();
}

void ArenaFixture::steps(int count)
{
    for (int i = 0; i < count; ++i)
        step();
}

void ArenaFixture::run(float seconds)
{
    steps(static_cast<int>(seconds / StepSeconds + 0.5f));
}

void ArenaFixture::tapKey(sf::Keyboard::Key key)
{
    devices.pressKey(key);
    step();
    devices.releaseKey(key);
    step();
}

void ArenaFixture::clickButton(sf::Mouse::Button button)
{
    devices.pressButton(button);
    step();
    devices.releaseButton(button);
    step();
}

void ArenaFixture::aimAt(float x, float y)
{
    m_aiming = true;
    m_aim = {x, y};
}

void ArenaFixture::untilPlaying()
{
    for (int i = 0; i < 600 && m_player->m_state != PlayerState::Playing; ++i)
        step();
    // Reached after at most 600 steps, ten seconds of game time. A fatal assertion leaves only
    // this function, so the calling test still runs on.
    ASSERT_EQ(m_player->m_state, PlayerState::Playing) << "the ship never materialised";
}

} // namespace test
