#pragma once

#include <kobal/System/InputDevices.hpp>

#include <SFML/Window/Joystick.hpp>
#include <SFML/Window/WindowHandle.hpp>

#include <array>
#include <deque>
#include <map>
#include <set>
#include <string>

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
    bool isJoystickConnected(unsigned joystick) const override { return pads.at(joystick).connected; }
    float joystickAxis(unsigned joystick, sf::Joystick::Axis axis) const override;
    bool isJoystickButtonDown(unsigned joystick, unsigned button) const override
    {
        return pads.at(joystick).buttons.count(button) > 0;
    }
    sf::Joystick::Identification joystickIdentification(unsigned joystick) const override
    {
        return pads.at(joystick).identification;
    }

    void queue(const sf::Event& event) { events.push_back(event); }
    /// The key or button goes down (or up) and the window hears of it; `alt`: with Alt held, as the key
    /// event's alt flag tells.
    void pressKey(sf::Keyboard::Key key, bool alt = false);
    void releaseKey(sf::Keyboard::Key key);
    void pressButton(sf::Mouse::Button button);
    void releaseButton(sf::Mouse::Button button);
    /// The mouse goes to `point` (window pixels) and the window hears of it.
    void moveMouse(sf::Vector2i point);

    /// A gamepad is plugged in as joystick `joystick`, all at rest (its triggers at `triggerRest`).
    void connectPad(unsigned joystick, const std::string& name = "Xbox 360 Controller",
                    unsigned vendor = 0x045e, float triggerRest = -100.f);
    void disconnectPad(unsigned joystick);
    /// The axis goes to `value` (-100 ... 100) and the window hears of it.
    void movePadAxis(unsigned joystick, sf::Joystick::Axis axis, float value);
    void pressPadButton(unsigned joystick, unsigned button);
    void releasePadButton(unsigned joystick, unsigned button);

    bool focused = true;
    /// Set: a window that kb::Window opens anew starts without the focus, as on a desktop that gives it
    /// the focus a moment later (the test gives it back by setting `focused`) or never.
    bool newWindowsStartUnfocused = false;
    std::set<sf::Keyboard::Key> keysDown;
    std::set<sf::Mouse::Button> buttonsDown;
    sf::Vector2i mouse;
    std::deque<sf::Event> events;

    struct Pad
    {
        bool connected = false;
        sf::Joystick::Identification identification;
        std::map<sf::Joystick::Axis, float> axes;
        std::set<unsigned> buttons;
    };
    std::array<Pad, sf::Joystick::Count> pads;

private:
    /// Takes the focus away when the window has been opened anew, if newWindowsStartUnfocused is set.
    void noticeNewWindow();

    sf::WindowHandle m_window{};
};

sf::Event keyPressed(sf::Keyboard::Key key, bool alt = false);
sf::Event keyReleased(sf::Keyboard::Key key);
sf::Event buttonPressed(sf::Mouse::Button button);
sf::Event buttonReleased(sf::Mouse::Button button);
sf::Event closed();
} // namespace test
