#include "support/ScriptedDevices.hpp"

#include <kobal/System/Input.hpp>

namespace test
{
ScriptedDevices::ScriptedDevices()
{
    kb::Input::setDevices(this);
}

ScriptedDevices::~ScriptedDevices()
{
    kb::Input::setDevices(nullptr);
}

void ScriptedDevices::pressKey(sf::Keyboard::Key key)
{
    keysDown.insert(key);
    queue(keyPressed(key));
}

void ScriptedDevices::releaseKey(sf::Keyboard::Key key)
{
    keysDown.erase(key);
    queue(keyReleased(key));
}

void ScriptedDevices::pressButton(sf::Mouse::Button button)
{
    buttonsDown.insert(button);
    queue(buttonPressed(button));
}

void ScriptedDevices::releaseButton(sf::Mouse::Button button)
{
    buttonsDown.erase(button);
    queue(buttonReleased(button));
}

bool ScriptedDevices::pollEvent(sf::Event& event)
{
    if (events.empty())
        return false;
    event = events.front();
    events.pop_front();
    return true;
}

namespace
{
sf::Event keyEvent(sf::Event::EventType type, sf::Keyboard::Key key)
{
    sf::Event event{};
    event.type = type;
    event.key.code = key;
    return event;
}

sf::Event buttonEvent(sf::Event::EventType type, sf::Mouse::Button button)
{
    sf::Event event{};
    event.type = type;
    event.mouseButton.button = button;
    return event;
}
} // namespace

sf::Event keyPressed(sf::Keyboard::Key key)
{
    return keyEvent(sf::Event::KeyPressed, key);
}

sf::Event keyReleased(sf::Keyboard::Key key)
{
    return keyEvent(sf::Event::KeyReleased, key);
}

sf::Event buttonPressed(sf::Mouse::Button button)
{
    return buttonEvent(sf::Event::MouseButtonPressed, button);
}

sf::Event buttonReleased(sf::Mouse::Button button)
{
    return buttonEvent(sf::Event::MouseButtonReleased, button);
}

sf::Event closed()
{
    sf::Event event{};
    event.type = sf::Event::Closed;
    return event;
}
} // namespace test
