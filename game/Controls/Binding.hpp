#pragma once

#include <kobal/System/Gamepad.hpp>

#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <optional>
#include <string>

/// One control of the player's: a key, a mouse button or a gamepad control by its place on the pad. It
/// has a name for the settings file ("E", "LShift", "Mouse:Left", "Pad:South") and a label for the screen.
struct Binding
{
    enum class Device
    {
        None,
        Key,
        Mouse,
        Pad,
    };

    Device device = Device::None;
    /// The sf::Keyboard::Key, sf::Mouse::Button or kb::PadButton.
    int code = 0;

    static Binding key(sf::Keyboard::Key key) { return {Device::Key, static_cast<int>(key)}; }
    static Binding mouse(sf::Mouse::Button button) { return {Device::Mouse, static_cast<int>(button)}; }
    static Binding pad(kb::PadButton button) { return {Device::Pad, static_cast<int>(button)}; }

    /// The binding a settings name stands for; none for a name no key, button or pad control has.
    static std::optional<Binding> fromName(const std::string& name);
    /// A control pressed since the presses were last read, if any: a key, a mouse button, or a pad
    /// button, trigger, D-pad or stick direction pushed past half-way. Every press is used up.
    static std::optional<Binding> anyPressed();

    bool bound() const { return device != Device::None; }
    bool isPad() const { return device == Device::Pad; }
    /// Its settings name; empty for none.
    std::string name() const;
    /// Its short text for the screen: "W", "Space", "Left Shift", "Left click", "A / Cross".
    std::string label() const;

    /// Held down now (the game window active).
    bool held() const;
    /// Pressed once, to the first query that asks (see kb::Input::wasKeyPressed).
    bool pressed() const;
    /// How far it is pushed, 0 ... 1: a stick direction or a trigger as far as it goes, other controls 0
    /// or 1.
    float amount() const;

    bool operator==(const Binding& other) const { return device == other.device && code == other.code; }
    bool operator!=(const Binding& other) const { return !(*this == other); }
};
