#pragma once

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <map>

namespace kb
{
class InputDevices;

/// Held and pressed-once queries for keys and mouse buttons. Window events and device state count only
/// while the game window is the active window.
class Input
{
public:
    /// Keys held down according to the window events, each with its use count (0 until a press-once
    /// query consumes the press).
    static std::map<int, int> keys;
    static std::map<int, int> mouseButtons;

    static void handleEvent(const sf::Event& event);

    /// True once per press of the key.
    static bool wasKeyPressed(sf::Keyboard::Key key);
    static bool wasMouseButtonPressed(sf::Mouse::Button button);
    /// The key is down on the keyboard now and the game window is active.
    static bool isKeyHeld(sf::Keyboard::Key key);
    static bool isMouseButtonHeld(sf::Mouse::Button button);

    /// Forgets every held key and button.
    static void clear();

    /// Mouse position in window pixels.
    static sf::Vector2i mousePosition();
    /// Mouse position in world coordinates, truncated toward zero.
    static sf::Vector2i mouseWorldPosition();

    static InputDevices& devices();
    /// Replaces the devices (tests); nullptr restores the game window's. They must outlive their use.
    static void setDevices(InputDevices* devices);
};
} // namespace kb
