#include "Controls/ScreenModeToggle.hpp"

#include <kobal/System/Input.hpp>
#include <kobal/System/InputDevices.hpp>

#include <iterator>

namespace
{
bool isWatched(sf::Keyboard::Key key)
{
    return key == sf::Keyboard::F11 || key == sf::Keyboard::Enter;
}
} // namespace

bool ScreenModeToggle::pressedBy(const sf::Event& event)
{
    switch (event.type)
    {
    case sf::Event::KeyPressed:
    {
        if (!isWatched(event.key.code))
            return false;
        const bool repeat = !m_held.insert(event.key.code).second;
        return !repeat && (event.key.code == sf::Keyboard::F11 || event.key.alt);
    }
    case sf::Event::KeyReleased:
        m_held.erase(event.key.code);
        return false;
    case sf::Event::GainedFocus:
        // A key let go while the window had no focus (the new window not shown yet, another program in
        // front) sent its release elsewhere: the keyboard tells whether it is still down.
        for (auto key = m_held.begin(); key != m_held.end();)
            key = kb::Input::devices().isKeyDown(*key) ? std::next(key) : m_held.erase(key);
        return false;
    default:
        return false;
    }
}
