#pragma once

#include <kobal/System/Pointer.hpp>

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <map>

namespace kb
{
class InputDevices;

/// Held and pressed-once queries for keys and mouse buttons (a gamepad's are kb::Gamepad's). Window events
/// and device state count only while the game window is the active window.
class Input
{
public:
    using Pointer = kb::Pointer;

    /// Keys held down according to the window events, each with its use count (0 until a press-once
    /// query consumes the press). Written by handleEvent() and the queries; emptied by clear() (a new
    /// game, the menus opening, shut-down).
    static std::map<int, int> keys;
    static std::map<int, int> mouseButtons;

    static void handleEvent(const sf::Event& event);

    /// True once per press of the key, to the first query that asks. A press is there for the steps and
    /// the drawing of the first frame that runs a step after it arrived; see forgetUnreadPresses().
    static bool wasKeyPressed(sf::Keyboard::Key key);
    static bool wasMouseButtonPressed(sf::Mouse::Button button);
    /// The key is down on the keyboard now and the game window is active.
    static bool isKeyHeld(sf::Keyboard::Key key);
    static bool isMouseButtonHeld(sf::Mouse::Button button);

    /// Presses nobody asked for are not reported later: a tap made while the game could not use it (a
    /// charge not ready, a fade) must not act seconds afterwards. Taps are dropped; keys and buttons still
    /// down stay held, their press spent. The loop calls this after the steps and the drawing of every
    /// frame that ran at least one step (menus ask while drawing); a frame without a step keeps its
    /// presses for the next one.
    static void forgetUnreadPresses();

    /// Forgets every held key and button.
    static void clear();

    /// Mouse position in window pixels.
    static sf::Vector2i mousePosition();
    /// Mouse position in world coordinates, truncated toward zero.
    static sf::Vector2i mouseWorldPosition();

    /// The last to move of the mouse and the gamepad's right stick.
    static Pointer pointer() { return pointer::current(); }
    static void setPointer(Pointer pointer) { pointer::set(pointer); }

    static InputDevices& devices();
    /// Replaces the devices (tests); nullptr restores the game window's. They must outlive their use.
    static void setDevices(InputDevices* devices);
};
} // namespace kb
