/*
 * Turns window events into key and mouse button records for later reading, and answers live
 * questions about held buttons and the mouse position. Events enter through handleEvent, which
 * files them in two static maps; wasKeyPressed and wasMouseButtonPressed work on those maps, while
 * the held checks ask the installed devices directly. Those devices default to a set backed by
 * SFML and the game window, and setDevices can swap them. Events not handled here go on to
 * Gamepad, which is also told when the records are forgotten or cleared.
 */
#include <kobal/System/Input.hpp>

#include "Presses.hpp"

#include <kobal/System/Camera.hpp>
#include <kobal/System/Gamepad.hpp>
#include <kobal/System/InputDevices.hpp>
#include <kobal/System/Platform.hpp>
#include <kobal/System/Window.hpp>

namespace kb
{
using namespace presses;

namespace
{
class WindowDevices : public InputDevices
{
public:
    bool pollEvent(sf::Event& event) override
    {
        // Without a window there is no event to hand out, and the caller's event stays untouched.
        return Window::m_window && Window::m_window->pollEvent(event);
    }
    bool hasFocus() const override
    {
        return Window::m_window && platform::isForegroundWindow(*Window::m_window);
    }
    bool isKeyDown(sf::Keyboard::Key key) const override { return sf::Keyboard::isKeyPressed(key); }
    bool isMouseButtonDown(sf::Mouse::Button button) const override
    {
        return sf::Mouse::isButtonPressed(button);
    }
    sf::Vector2i mousePosition() const override
    {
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
InputDevices* installedDevices = &windowDevices;

} // namespace

std::map<int, int> Input::keys;
std::map<int, int> Input::mouseButtons;
Input::Pointer Input::m_pointer = Input::Pointer::Mouse;

void Input::handleEvent(const sf::Event& event)
{
    // Without focus the whole event is dropped, gamepad ones included, before any record or
    // m_pointer changes.
    if (!devices().hasFocus())
        return;
    switch (event.type)
    {
    case sf::Event::KeyPressed:
        enter(keys, event.key.code);
        break;
    case sf::Event::KeyReleased:
        release(keys, event.key.code);
        break;
    case sf::Event::MouseButtonPressed:
        enter(mouseButtons, event.mouseButton.button);
        // A click claims the pointer for the mouse even without movement; key events and button
        // releases leave it as it was.
        m_pointer = Pointer::Mouse;
        break;
    case sf::Event::MouseButtonReleased:
        release(mouseButtons, event.mouseButton.button);
        break;
    case sf::Event::MouseMoved:
        m_pointer = Pointer::Mouse;
        break;
    default:
        Gamepad::handleEvent(event);
        break;
    }
}

bool Input::wasKeyPressed(sf::Keyboard::Key key)
{
    return consumePress(keys, key);
}

bool Input::wasMouseButtonPressed(sf::Mouse::Button button)
{
    return consumePress(mouseButtons, button);
}

bool Input::isKeyHeld(sf::Keyboard::Key key)
{
    // Focus is checked first because SFML reads the keyboard globally, including keys typed into
    // another program.
    return devices().hasFocus() && devices().isKeyDown(key);
}

bool Input::isMouseButtonHeld(sf::Mouse::Button button)
{
    return devices().hasFocus() && devices().isMouseButtonDown(button);
}

void Input::forgetUnreadPresses()
{
    forgetUnread(keys);
    forgetUnread(mouseButtons);
    Gamepad::forgetUnreadPresses();
}

void Input::clear()
{
    keys.clear();
    mouseButtons.clear();
    Gamepad::clear();
}

sf::Vector2i Input::mousePosition()
{
    return devices().mousePosition();
}

sf::Vector2i Input::mouseWorldPosition()
{
    const sf::Vector2i pixel = mousePosition();
    const sf::Vector2f world =
        Camera::screenToWorld(static_cast<float>(pixel.x), static_cast<float>(pixel.y));
    // The casts cut toward zero: 12.9 becomes 12, and -0.5 becomes 0.
    return {static_cast<int>(world.x), static_cast<int>(world.y)};
}

InputDevices& Input::devices()
{
    return *installedDevices;
}

void Input::setDevices(InputDevices* devices)
{
    // The pointer is not owned here, so the devices must outlive their use.
    installedDevices = devices ? devices : &windowDevices;
}
} // namespace kb
