#pragma once

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Event.hpp>
#include <SFML/Window/Joystick.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

namespace kb
{
/// Window events, window focus and the real-time keyboard, mouse and gamepad state. The default reads the
/// game window and the system's devices; tests install a scripted set.
class InputDevices
{
public:
    virtual ~InputDevices() = default;

    /// Takes the next pending window event; false when none is left.
    virtual bool pollEvent(sf::Event& event) = 0;
    /// Whether the game window is the active window.
    virtual bool hasFocus() const = 0;
    virtual bool isKeyDown(sf::Keyboard::Key key) const = 0;
    virtual bool isMouseButtonDown(sf::Mouse::Button button) const = 0;
    /// Mouse position in window pixels.
    virtual sf::Vector2i mousePosition() const = 0;

    /// Joysticks by SFML's number, 0 ... sf::Joystick::Count - 1.
    virtual bool isJoystickConnected(unsigned joystick) const = 0;
    /// -100 ... 100, 0 for an axis the joystick lacks.
    virtual float joystickAxis(unsigned joystick, sf::Joystick::Axis axis) const = 0;
    virtual bool isJoystickButtonDown(unsigned joystick, unsigned button) const = 0;
    virtual sf::Joystick::Identification joystickIdentification(unsigned joystick) const = 0;

    /// The devices that the input state and the gamepad read: the game window's, or the set a test
    /// installed. Input::devices() is the same.
    static InputDevices& current();
    /// Replaces the devices (tests); nullptr restores the game window's. They must outlive their use.
    static void install(InputDevices* devices);
};
} // namespace kb
