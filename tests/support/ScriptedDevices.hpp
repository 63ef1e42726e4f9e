#pragma once

#include <kobal/System/InputDevices.hpp>

#include <deque>
#include <set>

namespace test
{
/// Window events, focus and device state as the test scripts them; installed for its lifetime.
class ScriptedDevices : public kb::InputDevices
{
public:
    ScriptedDevices();
    ~ScriptedDevices() override;

    bool pollEvent(sf::Event& event) override;
    bool hasFocus() const override { return focused; }
    bool isKeyDown(sf::Keyboard::Key key) const override { return keysDown.count(key) > 0; }
    bool isMouseButtonDown(sf::Mouse::Button button) const override { return buttonsDown.count(button) > 0; }
    sf::Vector2i mousePosition() const override { return mouse; }

    void queue(const sf::Event& event) { events.push_back(event); }
    /// The key or button goes down (or up) and the window hears of it.
    void pressKey(sf::Keyboard::Key key);
    void releaseKey(sf::Keyboard::Key key);
    void pressButton(sf::Mouse::Button button);
    void releaseButton(sf::Mouse::Button button);

    bool focused = true;
    std::set<sf::Keyboard::Key> keysDown;
    std::set<sf::Mouse::Button> buttonsDown;
    sf::Vector2i mouse;
    std::deque<sf::Event> events;
};

sf::Event keyPressed(sf::Keyboard::Key key);
sf::Event keyReleased(sf::Keyboard::Key key);
sf::Event buttonPressed(sf::Mouse::Button button);
sf::Event buttonReleased(sf::Mouse::Button button);
sf::Event closed();
} // namespace test
