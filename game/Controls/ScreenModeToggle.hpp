#pragma once

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>

#include <set>

/// The keys that switch between a window and fullscreen: F11, or Enter with either Alt key held. One
/// switch per press: the repeats of a held key do not count, not even when they reach the window the
/// switch has just opened.
class ScreenModeToggle
{
public:
    /// True when `event` is a new press of one of the keys.
    bool pressedBy(const sf::Event& event);

private:
    /// F11 and Enter while they are down, whether or not their press switched: Alt pressed while Enter
    /// repeats makes no new press.
    std::set<sf::Keyboard::Key> m_held;
};
