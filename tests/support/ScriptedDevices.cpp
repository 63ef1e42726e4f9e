/*
 * Plays the part of the input devices for kb::Input from state that tests script. A press, release
 * or move first changes the state that the queries read, then queues the matching event, so the
 * state is new at once while the event waits for pollEvent. Events come out in the order they went
 * in.
 */
#include "support/ScriptedDevices.hpp"

#include <kobal/System/Input.hpp>
#include <kobal/System/Window.hpp>

namespace test
{
ScriptedDevices::ScriptedDevices()
{
    kb::Input::setDevices(this);
}

ScriptedDevices::~ScriptedDevices()
{
    // Sets null, not the devices installed before, so lifetimes must not overlap: the first
    // instance to go would uninstall the other.
    kb::Input::setDevices(nullptr);
}

void ScriptedDevices::pressKey(sf::Keyboard::Key key, bool alt)
{
    // Pressing a key already held leaves the set as it is but queues another event; one release
    // then lifts it.
    keysDown.insert(key);
    queue(keyPressed(key, alt));
}

void ScriptedDevices::releaseKey(sf::Keyboard::Key key)
{
    keysDown.erase(key);
    queue(keyReleased(key));
}

void ScriptedDevices::pressButton(sf::Mouse::Button button)
{
    buttonsDown.insert(button);
    queue(buttonPressed(button));
}

void ScriptedDevices::releaseButton(sf::Mouse::Button button)
{
    buttonsDown.erase(button);
    queue(buttonReleased(button));
}

void ScriptedDevices::moveMouse(sf::Vector2i point)
{
    mouse = point;
    sf::Event event{};
    event.type = sf::Event::MouseMoved;
    event.mouseMove.x = point.x;
    event.mouseMove.y = point.y;
    queue(event);
}

float ScriptedDevices::joystickAxis(unsigned joystick, sf::Joystick::Axis axis) const
{
    // An axis nobody has set reads as 0. A joystick number of sf::Joystick::Count or more makes
    // at() throw std::out_of_range.
    const auto found = pads.at(joystick).axes.find(axis);
    return found == pads.at(joystick).axes.end() ? 0.f : found->second;
}

namespace
{
sf::Event padEvent(sf::Event::EventType type, unsigned joystick)
{
    sf::Event event{};
    event.type = type;
    // Fills the union member that belongs to connect and disconnect events; other event types need
    // a builder of their own.
    event.joystickConnect.joystickId = joystick;
    return event;
}

sf::Event padButtonEvent(sf::Event::EventType type, unsigned joystick, unsigned button)
{
    sf::Event event{};
    event.type = type;
    event.joystickButton.joystickId = joystick;
    event.joystickButton.button = button;
    return event;
}
} // namespace

void ScriptedDevices::connectPad(unsigned joystick, const std::string& name, unsigned vendor,
                                 float triggerRest)
{
    Pad& pad = pads.at(joystick);
    // Starts from a blank pad, so that no axis or button from an earlier connection stays held.
    pad = Pad();
    pad.connected = true;
    pad.identification.name = name;
    pad.identification.vendorId = vendor;
    pad.axes[sf::Joystick::Z] = triggerRest;
    pad.axes[sf::Joystick::R] = triggerRest;
    queue(padEvent(sf::Event::JoystickConnected, joystick));
}

void ScriptedDevices::disconnectPad(unsigned joystick)
{
    // Held buttons and pushed axes vanish with the pad; no release events are queued for them.
    pads.at(joystick) = Pad();
    queue(padEvent(sf::Event::JoystickDisconnected, joystick));
}

void ScriptedDevices::movePadAxis(unsigned joystick, sf::Joystick::Axis axis, float value)
{
    pads.at(joystick).axes[axis] = value;
    sf::Event event{};
    event.type = sf::Event::JoystickMoved;
    event.joystickMove.joystickId = joystick;
    event.joystickMove.axis = axis;
    event.joystickMove.position = value;
    queue(event);
}

void ScriptedDevices::pressPadButton(unsigned joystick, unsigned button)
{
    pads.at(joystick).buttons.insert(button);
    queue(padButtonEvent(sf::Event::JoystickButtonPressed, joystick, button));
}

void ScriptedDevices::releasePadButton(unsigned joystick, unsigned button)
{
    pads.at(joystick).buttons.erase(button);
    queue(padButtonEvent(sf::Event::JoystickButtonReleased, joystick, button));
}

bool ScriptedDevices::pollEvent(sf::Event& event)
{
    // Comes before the check for an empty queue, so that a new window can lose the focus even when
    // no event is waiting.
    noticeNewWindow();
    if (events.empty())
        return false;
    event = events.front();
    events.pop_front();
    return true;
}

// The loop asks for events again right after the one that re-created the window, before the scenes step.
void ScriptedDevices::noticeNewWindow()
{
    const sf::WindowHandle window =
        kb::Window::m_window ? kb::Window::m_window->getSystemHandle() : sf::WindowHandle{};
    // With the flag set, handles 0, 5, 5, 7 on successive polls drop the focus only at 7: the
    // first window seen keeps it. Later polls that still see 7 leave alone a focus the test has
    // given back.
    if (newWindowsStartUnfocused && m_window != sf::WindowHandle{} && window != m_window)
        focused = false;
    // Stored whether or not the flag is set, so that setting it later does not mistake the current
    // window for a new one.
    m_window = window;
}

namespace
{
sf::Event keyEvent(sf::Event::EventType type, sf::Keyboard::Key key, bool alt = false)
{
    sf::Event event{};
    event.type = type;
    event.key.code = key;
    event.key.alt = alt;
    return event;
}

sf::Event buttonEvent(sf::Event::EventType type, sf::Mouse::Button button)
{
    sf::Event event{};
    event.type = type;
    event.mouseButton.button = button;
    return event;
}
} // namespace

sf::Event keyPressed(sf::Keyboard::Key key, bool alt)
{
    return keyEvent(sf::Event::KeyPressed, key, alt);
}

sf::Event keyReleased(sf::Keyboard::Key key)
{
    return keyEvent(sf::Event::KeyReleased, key);
}

sf::Event buttonPressed(sf::Mouse::Button button)
{
    return buttonEvent(sf::Event::MouseButtonPressed, button);
}

sf::Event buttonReleased(sf::Mouse::Button button)
{
    return buttonEvent(sf::Event::MouseButtonReleased, button);
}

sf::Event closed()
{
    sf::Event event{};
    event.type = sf::Event::Closed;
    return event;
}
} // namespace test
