#include <kobal/System/Input.hpp>

#include <kobal/System/Camera.hpp>
#include <kobal/System/InputDevices.hpp>
#include <kobal/System/Window.hpp>

namespace kb
{
namespace
{
class WindowDevices : public InputDevices
{
public:
    bool pollEvent(sf::Event& event) override
    {
        return Window::m_window && Window::m_window->pollEvent(event);
    }
    bool hasFocus() const override { return Window::m_window && Window::m_window->hasFocus(); }
    bool isKeyDown(sf::Keyboard::Key key) const override { return sf::Keyboard::isKeyPressed(key); }
    bool isMouseButtonDown(sf::Mouse::Button button) const override
    {
        return sf::Mouse::isButtonPressed(button);
    }
    sf::Vector2i mousePosition() const override
    {
        return Window::m_window ? sf::Mouse::getPosition(*Window::m_window) : sf::Vector2i();
    }
};

WindowDevices windowDevices;
InputDevices* installedDevices = &windowDevices;

// Use counts: a press nobody has asked for yet, and one that was released before anybody did.
constexpr int Unread = 0;
constexpr int ReleasedUnread = -1;

// A press enters the code once; auto-repeat presses find it there and leave its use count alone.
void enter(std::map<int, int>& held, int code)
{
    const auto [entry, added] = held.emplace(code, Unread);
    if (!added && entry->second == ReleasedUnread)
        entry->second = Unread;
}

// A quick tap can be pressed and released within one frame, before the game asks: the press is kept
// for the steps that follow, so that no click or key tap is lost on a slow frame.
void release(std::map<int, int>& held, int code)
{
    const auto found = held.find(code);
    if (found == held.end())
        return;
    if (found->second == Unread)
        found->second = ReleasedUnread;
    else
        held.erase(found);
}

bool consumePress(std::map<int, int>& held, int code)
{
    const auto found = held.find(code);
    if (found == held.end() || found->second > 0)
        return false;
    if (found->second == ReleasedUnread)
        held.erase(found);
    else
        ++found->second;
    return true;
}

// A tap is dropped; a key still down stays entered (its auto-repeat must not count as a new press) but
// its press is spent.
void forgetUnread(std::map<int, int>& held)
{
    for (auto entry = held.begin(); entry != held.end();)
    {
        if (entry->second == ReleasedUnread)
        {
            entry = held.erase(entry);
            continue;
        }
        if (entry->second == Unread)
            entry->second = 1; // as if reported once
        ++entry;
    }
}
} // namespace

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
        break;
    case sf::Event::MouseButtonReleased:
        release(mouseButtons, event.mouseButton.button);
        break;
    default:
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
}

void Input::clear()
{
    keys.clear();
    mouseButtons.clear();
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
    return {static_cast<int>(world.x), static_cast<int>(world.y)};
}

InputDevices& Input::devices()
{
    return *installedDevices;
}

void Input::setDevices(InputDevices* devices)
{
    installedDevices = devices ? devices : &windowDevices;
}
} // namespace kb
