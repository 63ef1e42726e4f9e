/*
 * Keeps keyboard and mouse presses from events and passes other events on to the gamepad. The
 * was...Pressed queries consume what the events recorded, while the is...Held queries ask the
 * devices directly. Events are ignored without focus, and held queries then answer false.
 */
#include <kobal/System/Input.hpp>

#include "Presses.hpp"

#include <kobal/System/Camera.hpp>
#include <kobal/System/Gamepad.hpp>
#include <kobal/System/InputDevices.hpp>

namespace kb
{
using namespace presses;

std::map<int, int> Input::keys;
std::map<int, int> Input::mouseButtons;

void Input::handleEvent(const sf::Event& event)
{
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
        // Clicking or moving the mouse takes the pointer back from the gamepad's right stick.
        pointer::set(Pointer::Mouse);
        break;
    case sf::Event::MouseButtonReleased:
        release(mouseButtons, event.mouseButton.button);
        break;
    case sf::Event::MouseMoved:
        pointer::set(Pointer::Mouse);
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

// The focus test is needed because SFML reports keys whichever window is in front.
bool Input::isKeyHeld(sf::Keyboard::Key key)
{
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

// Drops the records only; a key still down goes on reading as held.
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
    // The casts cut toward zero: 3.7 becomes 3 and -3.7 becomes -3.
    return {static_cast<int>(world.x), static_cast<int>(world.y)};
}

InputDevices& Input::devices()
{
    return InputDevices::current();
}

void Input::setDevices(InputDevices* devices)
{
    InputDevices::install(devices);
}
} // namespace kb
