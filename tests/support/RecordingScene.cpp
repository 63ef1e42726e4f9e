/*
 * Turns calls on a scene into strings in a caller-owned journal, where their order can be
 * compared. update() and unload() write their entry before running their hook, so whatever the
 * hook records comes after it. The journal must outlive the scene, whose destructor still writes
 * to it.
 */
#include "support/RecordingScene.hpp"

#include <algorithm>

namespace test
{
RecordingScene::RecordingScene(std::string name, std::vector<std::string>& journal)
    : m_name(std::move(name)), m_journal(journal)
{
}

RecordingScene::~RecordingScene()
{
    record("deleted");
}

void RecordingScene::load()
{
    record("load");
}

void RecordingScene::unload()
{
    record("unload");
    if (onUnload)
        onUnload();
}

void RecordingScene::handleEvent(const sf::Event& event)
{
    // The key code is written as its number: sf::Keyboard::A is 0, so a scene named "a" records
    // "a.key0".
    if (event.type == sf::Event::KeyPressed)
        record("key" + std::to_string(event.key.code));
    else if (event.type == sf::Event::Closed)
        record("closed");
    else
        record("event");
}

void RecordingScene::update()
{
    record("update");
    if (onUpdate)
        onUpdate();
}

void RecordingScene::draw()
{
    record("draw");
}

std::size_t countOf(const std::vector<std::string>& journal, const std::string& entry)
{
    return static_cast<std::size_t>(std::count(journal.begin(), journal.end(), entry));
}
} // namespace test
