/*
 * Gives one true per press of Key by remembering in m_held whether the key is down, so it has to
 * be passed the release and focus events as well as the presses, or a later press would count as a
 * repeat.
 */
#include "Controls/ScreenshotKey.hpp"

#include <kobal/System/Input.hpp>
#include <kobal/System/InputDevices.hpp>

bool ScreenshotKey::pressedBy(const sf::Event& event)
{
    switch (event.type)
    {
    case sf::Event::KeyPressed:
    {
        if (event.key.code != Key)
            return false;
        const bool repeat = m_held;
        m_held = true;
        return !repeat;
    }
    case sf::Event::KeyReleased:
        if (event.key.code == Key)
            m_held = false;
        return false;
    case sf::Event::GainedFocus:
        // Let go while another window had the focus, its release went there.
        m_held = m_held && kb::Input::devices().isKeyDown(Key);
        return false;
    default:
        return false;
    }
}
