#pragma once

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>

/// F12 keeps a picture of the screen, whatever is bound and whichever screen shows: it is read from the
/// window's events alone, never through the step's actions, so that a replay does not hold it. One picture
/// per press: a held key's repeats do not count.
class ScreenshotKey
{
public:
    static constexpr sf::Keyboard::Key Key = sf::Keyboard::F12;

    /// True when `event` is a new press of the key.
    bool pressedBy(const sf::Event& event);

private:
    bool m_held = false;
};
