// Fuzzes the gamepad layouts file. Each input is read as data/controllers.kbl would be, once for each
// platform whose layouts it may hold; then a pad of each kind the layouts may name — an Xbox-style one, a
// PlayStation-style one and one no layout knows — is plugged in with its sticks, triggers and D-pad pushed
// and every button down, and every control is read and pressed through the window's events.
#include "FuzzSupport.hpp"

#include <kobal/System/Gamepad.hpp>
#include <kobal/System/Input.hpp>
#include <kobal/System/InputDevices.hpp>

#include <array>

namespace
{
std::string inputPath;

/// One pad at joystick 0, every axis at `position` and every button down.
class PushedPad : public kb::InputDevices
{
public:
    bool pollEvent(sf::Event&) override { return false; }
    bool hasFocus() const override { return true; }
    bool isKeyDown(sf::Keyboard::Key) const override { return false; }
    bool isMouseButtonDown(sf::Mouse::Button) const override { return false; }
    sf::Vector2i mousePosition() const override { return {}; }
    bool isJoystickConnected(unsigned joystick) const override { return joystick == 0; }
    float joystickAxis(unsigned, sf::Joystick::Axis) const override { return position; }
    bool isJoystickButtonDown(unsigned, unsigned) const override { return true; }
    sf::Joystick::Identification joystickIdentification(unsigned) const override { return identification; }

    float position = 0.f;
    sf::Joystick::Identification identification;
};

void playWith(PushedPad& pad, const char* platformName)
{
    kb::Gamepad::reset();
    kb::Gamepad::loadLayouts(inputPath, platformName);
    for (float position : {-100.f, -50.f, 0.f, 37.f, 100.f})
    {
        pad.position = position;
        sf::Event event{};
        event.type = sf::Event::JoystickMoved;
        kb::Input::handleEvent(event);
        for (unsigned button = 0; button < 32; ++button)
        {
            event.type = sf::Event::JoystickButtonPressed;
            event.joystickButton.button = button;
            kb::Input::handleEvent(event);
        }
        (void)kb::Gamepad::leftStick();
        (void)kb::Gamepad::rightStick();
        (void)kb::Gamepad::trigger(kb::PadButton::LeftTrigger);
        (void)kb::Gamepad::trigger(kb::PadButton::RightTrigger);
        for (int button = 0; button < kb::PadButtonCount; ++button)
        {
            (void)kb::Gamepad::isHeld(static_cast<kb::PadButton>(button));
            (void)kb::Gamepad::wasPressed(static_cast<kb::PadButton>(button));
        }
        kb::Input::forgetUnreadPresses();
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::setUp(false);
    inputPath = fuzz::scratchPath("data/fuzz_controllers.kbl");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::writeFile(inputPath, data, size);
    PushedPad pad;
    kb::Input::setDevices(&pad);
    const std::array<std::pair<const char*, unsigned>, 3> pads{
        {{"Xbox 360 Controller", 0x045e}, {"Wireless Controller", 0x054c}, {"Generic Pad", 0x0079}}};
    for (const char* platformName : {"linux", "windows"})
        for (const auto& [name, vendor] : pads)
        {
            pad.identification.name = name;
            pad.identification.vendorId = vendor;
            playWith(pad, platformName);
        }
    kb::Input::setDevices(nullptr);
    kb::Input::clear();
    kb::Gamepad::reset();
    return 0;
}
