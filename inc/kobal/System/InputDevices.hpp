#pragma once

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

namespace kb
{
/// Window events, window focus and the real-time keyboard and mouse state. The default reads the game
/// window and the system's devices; tests install a scripted set.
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
};
} // namespace kb
