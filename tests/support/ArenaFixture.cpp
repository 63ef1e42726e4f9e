#include "support/ArenaFixture.hpp"

#include "GameGlobals.hpp"
#include "Level.hpp"
#include "Player/PlayerEntity.hpp"

#include <kobal/Game/Components/Physics.hpp>
#include <kobal/Game/Components/Transform.hpp>
#include <kobal/Game/PrefabLoader.hpp>
#include <kobal/Services.hpp>
#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/Camera.hpp>
#include <kobal/System/Input.hpp>
#include <kobal/System/Random.hpp>
#include <kobal/System/SceneManager.hpp>

#include <json/reader.h>

#include <sstream>
#include <stdexcept>
#include <string>

namespace test
{
namespace
{
constexpr unsigned ArenaSeed = 20261215;

/// The game's catalogue without the large pictures of the level, which no fight needs and whose decoding
/// would cost most of a test's time.
Json::Value arenaCatalogue()
{
    // Read, not parsed by the prefab loader: that would register the whole catalogue on the way.
    Json::Value catalogue;
    std::istringstream text(kb::PrefabLoader::readFile("data/assets.kbl"));
    Json::CharReaderBuilder reader;
    reader["allowComments"] = true;
    std::string errors;
    if (!Json::parseFromStream(reader, text, &catalogue, &errors))
        throw std::runtime_error("the asset catalogue does not parse: " + errors);
    Json::Value& textures = catalogue["assets"]["textures"];
    for (const std::string& id : textures.getMemberNames())
    {
        const Json::Value& entry = textures[id];
        // An entry is a file name, or [file name, scene-local flag].
        const Json::Value& file = entry.isArray() ? entry[0] : entry;
        if (!file.isString())
            continue;
        if (file.asString().rfind("backdrop/", 0) == 0 || file.asString().rfind("station/", 0) == 0)
            textures.removeMember(id);
    }
    return catalogue;
}
} // namespace

ArenaFixture::ArenaFixture()
{
    kb::SceneManager::paused = false;
    kb::World::init({0.f, 0.f});
    kb::AssetManager::loadManifest(arenaCatalogue(), "data", "the arena's catalogue");

    m_player = kb::World::spawn<PlayerEntity>();
    level::spawnSharedEffects(*GameGlobals::get());
    m_player->beginSpawn();
    kb::reseedRandom(ArenaSeed);
}

ArenaFixture::~ArenaFixture()
{
    kb::shutdownServices();
    *GameGlobals::get() = GameGlobals();
}

void ArenaFixture::step()
{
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
    ASSERT_EQ(m_player->m_state, PlayerState::Playing) << "the ship never materialised";
}

void ArenaFixture::placeAt(kb::Entity& entity, float x, float y)
{
    if (entity.hasComponent<kb::Physics>())
        entity.getComponent<kb::Physics>()->setPosition(x, y);
    // The transform follows the body only at the next step; until then world positions must read right.
    if (entity.hasComponent<kb::Transform>())
        entity.getComponent<kb::Transform>()->m_position = {x, y};
}
} // namespace test
