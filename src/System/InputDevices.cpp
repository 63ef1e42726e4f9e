/*
 * Gives input code one replaceable source of events and device state. By default it answers from
 * SFML and the game window; install puts another source in place, and current() hands it to every
 * caller.
 */
#include <kobal/System/InputDevices.hpp>

#include <kobal/System/Platform.hpp>
#include <kobal/System/Window.hpp>

#include <SFML/Window/Joystick.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

namespace kb
{
namespace
{
class WindowDevices : public InputDevices
{
public:
    bool pollEvent(sf::Event& event) override
    {
        // Without a window there is no event, which ends a polling loop at once.
        return Window::m_window && Window::m_window->pollEvent(event);
    }
    bool hasFocus() const override
    {
        return Window::m_window && platform::isForegroundWindow(*Window::m_window);
    }
    // Takes no account of focus, so callers combine it with hasFocus.
    bool isKeyDown(sf::Keyboard::Key key) const override { return sf::Keyboard::isKeyPressed(key); }
    bool isMouseButtonDown(sf::Mouse::Button button) const override
    {
        return sf::Mouse::isButtonPressed(button);
    }
    sf::Vector2i mousePosition() const override
    {
        // Relative to the window's top left corner, or (0, 0) while there is no window.
        return Window::m_window ? sf::Mouse::getPosition(*Window::m_window) : sf::Vector2i();
    }
    bool isJoystickConnected(unsigned joystick) const override { return sf::Joystick::isConnected(joystick); }
    float joystickAxis(unsigned joystick, sf::Joystick::Axis axis) const override
    {
        return sf::Joystick::getAxisPosition(joystick, axis);
    }
    bool isJoystickButtonDown(unsigned joystick, unsigned button) const override
    {
        return sf::Joystick::isButtonPressed(joystick, button);
    }
    sf::Joystick::Identification joystickIdentification(unsigned joystick) const override
    {
        return sf::Joystick::getIdentification(joystick);
    }
};

WindowDevices windowDevices;
/// The devices every query reads: the game window's unless a test installed its own.
InputDevices* installedDevices = &windowDevices;
} // namespace

InputDevices& InputDevices::current()
{
    return *installedDevices;
}

void InputDevices::install(InputDevices* devices)
{
    // Null brings the window's devices back. Only the pointer is kept, so installed devices must
    // outlive their use and stay the caller's to destroy.
    installedDevices = devices ? devices : &windowDevices;
}
} // namespace kb
