/*
 * Turns raw joystick axes and button numbers into one Xbox-style pad. A layout, built in or read
 * from a JSON file, maps each control to its source. The first connected joystick becomes the
 * active pad and takes the first layout that matches it. Events pass through that layout into a
 * map of presses for wasPressed, while isHeld, the sticks and the triggers read the devices at the
 * moment of the call. Triggers, d-pad and left stick directions count as buttons too, pressed when
 * a move event finds them newly past half-way.
 */
#include <kobal/System/Gamepad.hpp>

#include "Presses.hpp"

#include <kobal/System/Assert.hpp>
#include <kobal/System/InputDevices.hpp>
#include <kobal/System/Log.hpp>
#include <kobal/System/Pointer.hpp>

#include <json/reader.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>

namespace kb
{
namespace
{
/// Past half-way an analog control counts as a pressed button.
constexpr float PressedAt = 0.5f;

// The order must be that of the first values of PadButton: readLayout stores the number found
// under name i at buttons[i], and isHeld looks it up by the enum's value.
const char* const ButtonNames[NumberedPadButtons] = {"south",        "east",          "west", "north",
                                                     "leftshoulder", "rightshoulder", "back", "start",
                                                     "leftstick",    "rightstick"};
// Indexed like PadAxis, which readLayout and axis() both use to reach the same entry of a layout's
// axes.
const char* const AxisNames[PadAxisCount] = {"leftx",       "lefty",        "rightx", "righty",
                                             "lefttrigger", "righttrigger", "dpadx",  "dpady"};

std::string lowerCase(std::string text)
{
    // std::tolower is undefined for negative values, so each char goes through unsigned char
    // first.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A leading minus sets inverted, and what remains must equal a known name, case included. "-PovY"
// gives PovY, inverted and present; "povy" is refused and leaves axis and present untouched.
bool readAxisName(std::string name, PadLayout::AxisSource& source)
{
    static const std::pair<const char*, sf::Joystick::Axis> known[] = {
        {"X", sf::Joystick::X},       {"Y", sf::Joystick::Y},      {"Z", sf::Joystick::Z},
        {"R", sf::Joystick::R},       {"U", sf::Joystick::U},      {"V", sf::Joystick::V},
        {"PovX", sf::Joystick::PovX}, {"PovY", sf::Joystick::PovY}};
    source.inverted = !name.empty() && name.front() == '-';
    if (source.inverted)
        name.erase(0, 1);
    for (const auto& [text, axis] : known)
        if (name == text)
        {
            source.axis = axis;
            source.present = true;
            return true;
        }
    return false;
}

/// What each platform's joystick interface gives an Xbox-style pad, in the layout file's terms: the layout
/// used when no file says better. These are also the platforms a layout may name.
struct BuiltInLayout
{
    const char* platform;
    // Raw joystick button numbers in the order of ButtonNames: the ninth entry, "leftstick", is
    // button 9 on Linux and 8 on Windows.
    std::array<int, NumberedPadButtons> buttons;
    const char* axes[PadAxisCount];
    // The axis value of a trigger nobody pulls; trigger() measures the pull from here to 100.
    float triggerRest;
};
const BuiltInLayout BuiltInLayouts[] = {
    {"linux", {0, 1, 2, 3, 4, 5, 6, 7, 9, 10}, {"X", "Y", "U", "V", "Z", "R", "PovX", "PovY"}, -100.f},
    // WinMM puts both triggers on Z, and its hat reads +100 for up where Linux reads -100.
    {"windows", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {"X", "Y", "U", "R", "Z", "-Z", "PovX", "-PovY"}, 0.f},
};

// The match is exact and the table is in lower case, so text from the file has to go through
// lowerCase first.
const BuiltInLayout* findBuiltIn(const std::string& platformName)
{
    for (const BuiltInLayout& builtIn : BuiltInLayouts)
        if (platformName == builtIn.platform)
            return &builtIn;
    return nullptr;
}

// Fills in no vendor ids or name parts, so matches() is false for this layout: it is used as the
// fallback at index 0.
PadLayout builtInLayout(const std::string& platformName)
{
    const BuiltInLayout* builtIn = findBuiltIn(platformName);
    KB_ASSERT(builtIn, "the gamepad layouts know the platform (\"linux\" or \"windows\")");
    PadLayout layout;
    layout.name = "Xbox-style";
    layout.platform = builtIn->platform;
    layout.buttons = builtIn->buttons;
    for (int i = 0; i < PadAxisCount; ++i)
    {
        const bool known = readAxisName(builtIn->axes[i], layout.axes[static_cast<std::size_t>(i)]);
        KB_ASSERT(known, "the built-in layouts name their axes as the file does");
    }
    layout.triggerRest = builtIn->triggerRest;
    return layout;
}

void report(const std::string& path, const std::string& what)
{
    Log::stream << "In " << path << ": " << what;
    Log::flush(Log::Error);
}

/// Two triggers on one axis (Windows reads an Xbox pad's both on Z) must each own one side of its rest at 0:
/// resting at -100 one of them would read as fully pulled, and running the same way both would move at once.
bool sharedTriggersWork(const PadLayout& layout)
{
    const PadLayout::AxisSource& left = layout.axes[static_cast<std::size_t>(PadAxis::LeftTrigger)];
    const PadLayout::AxisSource& right = layout.axes[static_cast<std::size_t>(PadAxis::RightTrigger)];
    if (!left.present || !right.present || left.axis != right.axis)
        return true;
    return left.inverted != right.inverted && layout.triggerRest == 0.f;
}

/// One layout of the file; false (with `why`) when any part of it is unusable.
bool readLayout(const Json::Value& entry, PadLayout& layout, std::string& why)
{
    // Lets a check record its reason and reject the layout in one return statement.
    const auto fail = [&why](std::string text)
    {
        why = std::move(text);
        return false;
    };
    if (!entry.isObject())
        return fail("a layout must be an object");
    // A name that is not a text becomes empty instead of rejecting the layout.
    layout.name = entry.get("name", "").isString() ? entry.get("name", "").asString() : "";
    // Files from before the Windows build name no platform: their layouts are Linux's.
    const Json::Value& forPlatform = entry.get("platform", "linux");
    if (!forPlatform.isString() || !findBuiltIn(lowerCase(forPlatform.asString())))
        return fail("\"platform\" is \"linux\" or \"windows\"");
    layout.platform = lowerCase(forPlatform.asString());
    for (const Json::Value& vendor : entry.get("vendors", Json::arrayValue))
    {
        if (!vendor.isUInt())
            return fail("vendor ids are whole numbers");
        layout.vendors.push_back(vendor.asUInt());
    }
    for (const Json::Value& part : entry.get("names", Json::arrayValue))
    {
        if (!part.isString())
            return fail("names are texts");
        layout.nameParts.push_back(lowerCase(part.asString()));
    }
    // A missing button is stored as -1, which no joystick button can equal. When "buttons" is
    // missing or is not an object, all of them count as missing; a number outside 0 to 31 rejects
    // the layout.
    const Json::Value& buttons = entry["buttons"];
    for (int i = 0; i < NumberedPadButtons; ++i)
    {
        const Json::Value& number = buttons.isObject() ? buttons[ButtonNames[i]] : Json::Value();
        if (!number.isNull() && (!number.isInt() || number.asInt() < 0 || number.asInt() >= 32))
            return fail(std::string("button \"") + ButtonNames[i] + "\" must be a number from 0 to 31");
        layout.buttons[static_cast<std::size_t>(i)] = number.isNull() ? -1 : number.asInt();
    }
    // A missing axis is allowed as well: its source is not marked present here, and axis() reads 0
    // for a source that is not present.
    const Json::Value& axes = entry["axes"];
    for (int i = 0; i < PadAxisCount; ++i)
    {
        const Json::Value& name = axes.isObject() ? axes[AxisNames[i]] : Json::Value();
        PadLayout::AxisSource& source = layout.axes[static_cast<std::size_t>(i)];
        if (!name.isNull() && (!name.isString() || !readAxisName(name.asString(), source)))
            return fail(std::string("axis \"") + AxisNames[i] +
                        "\" must name X, Y, Z, R, U, V, PovX or PovY, with - in front to invert it");
    }
    const Json::Value& rest = entry.get("triggerrest", -100);
    if (!rest.isNumeric() || (rest.asFloat() != -100.f && rest.asFloat() != 0.f))
        return fail("\"triggerrest\" is -100 or 0");
    layout.triggerRest = rest.asFloat();
    // Has to come after triggerRest is set, since the check depends on it.
    if (!sharedTriggersWork(layout))
        return fail(
            "triggers that share an axis run opposite ways (\"Z\" and \"-Z\") with \"triggerrest\": 0");
    return true;
}
} // namespace

// Never empty: it starts with the built-in layout, and loadLayouts replaces that only with a list
// that has entries. layout() relies on this when it falls back to index 0.
std::vector<PadLayout> Gamepad::m_layouts{builtInLayout(platform::name())};
// The joystick in use, or -1 when the next call of active() has to look for one.
int Gamepad::m_active = -1;
// Keyed by the value of PadButton, for numbered and analog controls alike.
std::map<int, int> Gamepad::m_held;
// Zero until the right stick first leaves the dead zone, then a direction of length 1.
sf::Vector2f Gamepad::m_aim;
// Belongs to m_active and is chosen together with it; layout() ignores it while no pad is active.
int Gamepad::m_layoutIndex = 0;
// Which analog controls were past half-way at the last move event. Indexed by PadButton, so the
// bits of the numbered buttons stay unused.
std::bitset<PadButtonCount> Gamepad::m_analogDown;
float Gamepad::deadZone = DefaultDeadZone;

// A vendor id is enough; otherwise any one name part found inside the pad's name decides.
// readLayout has already lowered the parts, so only the pad's name is lowered here.
bool PadLayout::matches(const sf::Joystick::Identification& pad) const
{
    if (std::find(vendors.begin(), vendors.end(), pad.vendorId) != vendors.end())
        return true;
    const std::string name = lowerCase(pad.name.toAnsiString());
    return std::any_of(nameParts.begin(), nameParts.end(),
                       [&](const std::string& part) { return name.find(part) != std::string::npos; });
}

void Gamepad::loadLayouts(const std::string& path, const std::string& platformName)
{
    // Set before anything is read, so that every early return below leaves a working layout and
    // the default dead zone.
    m_layouts = {builtInLayout(platformName)};
    m_active = -1; // the next query chooses the pad's layout again
    deadZone = DefaultDeadZone;
    std::ifstream file(path, std::ios::binary);
    Json::Value root;
    Json::CharReaderBuilder reader;
    reader["allowComments"] = true;
    std::string errors;
    if (!file)
        return report(path,
                      "the gamepad layouts cannot be read; the Xbox-style layout is used for every pad");
    if (!Json::parseFromStream(reader, file, &root, &errors) || !root.isObject())
        return report(path,
                      "the gamepad layouts do not parse; the Xbox-style layout is used for every pad\n\n" +
                          errors);

    // A missing dead zone is null and keeps the default without a report. The limit of 0.9 keeps
    // the divisor 1 - deadZone in stick() well away from zero.
    const Json::Value& zone = root["deadzone"];
    if (zone.isNumeric() && zone.asFloat() >= 0.f && zone.asFloat() <= 0.9f)
        deadZone = zone.asFloat();
    else if (!zone.isNull())
        report(path, "\"deadzone\" is a number from 0 to 0.9; it stays " + std::to_string(deadZone));

    // Every layout is checked, whatever its platform, so that a mistake shows on any machine.
    std::vector<PadLayout> read;
    // If this is no array the loop does not run, and the empty list is reported below.
    const Json::Value& layouts = root["layouts"];
    for (Json::ArrayIndex i = 0; layouts.isArray() && i < layouts.size(); ++i)
    {
        PadLayout layout;
        std::string why;
        if (!readLayout(layouts[i], layout, why))
            report(path, "layout " + std::to_string(i + 1) + " is left out: " + why);
        else if (layout.platform == platformName)
            read.push_back(layout);
    }
    if (read.empty())
        return report(path, "no usable gamepad layout for " + platformName +
                                " (a layout is for the platform it names, and for linux when it names none); "
                                "the Xbox-style layout is used for every pad");
    // The built-in layout is gone from here on: a pad that matches nothing now gets the file's
    // first layout for this platform.
    m_layouts = read;
}

// Keeps the chosen pad for as long as it stays connected, even if a joystick with a lower number
// arrives. Otherwise it takes the lowest connected number and picks its layout, or returns -1.
int Gamepad::active()
{
    const InputDevices& devices = InputDevices::current();
    if (m_active >= 0 && devices.isJoystickConnected(static_cast<unsigned>(m_active)))
        return m_active;
    m_active = -1;
    for (unsigned joystick = 0; joystick < sf::Joystick::Count; ++joystick)
        if (devices.isJoystickConnected(joystick))
        {
            m_active = static_cast<int>(joystick);
            const sf::Joystick::Identification pad = devices.joystickIdentification(joystick);
            // The first match wins, so in the file a narrow layout has to stand before a broader
            // one that fits the same pad.
            const auto found = std::find_if(m_layouts.begin(), m_layouts.end(),
                                            [&](const PadLayout& layout) { return layout.matches(pad); });
            m_layoutIndex = found == m_layouts.end() ? 0 : static_cast<int>(found - m_layouts.begin());
            break;
        }
    return m_active;
}

bool Gamepad::connected()
{
    return active() >= 0;
}

const PadLayout& Gamepad::layout()
{
    // active() runs before m_layoutIndex is read, so an index left over from an earlier pad or
    // list is renewed first.
    return m_layouts[static_cast<std::size_t>(active() >= 0 ? m_layoutIndex : 0)];
}

// From -100 to 100, after the layout's inversion. With "-PovY" on Windows, up reads +100 from the
// device and comes out as -100, the sign analogHeld expects for up.
float Gamepad::axis(PadAxis which)
{
    const int pad = active();
    if (pad < 0 || !InputDevices::current().hasFocus())
        return 0.f;
    const PadLayout::AxisSource& source = layout().axes[static_cast<std::size_t>(which)];
    if (!source.present)
        return 0.f;
    const float value = InputDevices::current().joystickAxis(static_cast<unsigned>(pad), source.axis);
    return source.inverted ? -value : value;
}

// The dead zone is a circle around the centre, so the direction of a tilt is kept. With a dead
// zone of 0.2, a tilt of (0.6, 0) has strength (0.6 - 0.2) / 0.8 = 0.5 and gives (0.5, 0).
sf::Vector2f Gamepad::stick(PadAxis x, PadAxis y)
{
    const sf::Vector2f raw(axis(x) / 100.f, axis(y) / 100.f);
    const float length = std::hypot(raw.x, raw.y);
    // Also catches a centred stick when the dead zone is 0, which would otherwise divide by a
    // length of 0 below.
    if (length <= deadZone)
        return {};
    // The travel past the dead zone is stretched to the whole range, so that small tilts stay small.
    const float strength = std::min((length - deadZone) / (1.f - deadZone), 1.f);
    // Brings the vector to length strength, at most 1: a corner reading of (1, 1) becomes about
    // (0.71, 0.71).
    return raw * (strength / length);
}

sf::Vector2f Gamepad::leftStick()
{
    return stick(PadAxis::LeftX, PadAxis::LeftY);
}

sf::Vector2f Gamepad::rightStick()
{
    return stick(PadAxis::RightX, PadAxis::RightY);
}

float Gamepad::trigger(PadButton which)
{
    const PadAxis source = which == PadButton::LeftTrigger ? PadAxis::LeftTrigger : PadAxis::RightTrigger;
    // An inactive window reads every axis as 0, which is half-way for a trigger resting at -100.
    if (!layout().axes[static_cast<std::size_t>(source)].present || active() < 0 ||
        !InputDevices::current().hasFocus())
        return 0.f;
    // Resting at -100, an axis value of 0 is a pull of 100 / 200 = 0.5; resting at 0, the same
    // pull needs an axis value of 50.
    const float rest = layout().triggerRest;
    // The clamp also keeps a trigger that shares its axis to its own side of the rest: the other trigger's
    // pull reads as 0 here, never as less.
    return std::clamp((axis(source) - rest) / (100.f - rest), 0.f, 1.f);
}

// Exactly half-way does not count yet. The d-pad is compared as read, but the stick only after its
// dead zone: with one of 0.2 it must tilt past 0.6. A diagonal can hold two directions at once.
bool Gamepad::analogHeld(PadButton button)
{
    switch (button)
    {
    case PadButton::LeftTrigger:
    case PadButton::RightTrigger:
        return trigger(button) > PressedAt;
    case PadButton::DpadUp:
        return axis(PadAxis::DpadY) < -100.f * PressedAt;
    case PadButton::DpadDown:
        return axis(PadAxis::DpadY) > 100.f * PressedAt;
    case PadButton::DpadLeft:
        return axis(PadAxis::DpadX) < -100.f * PressedAt;
    case PadButton::DpadRight:
        return axis(PadAxis::DpadX) > 100.f * PressedAt;
    case PadButton::LeftStickUp:
        return leftStick().y < -PressedAt;
    case PadButton::LeftStickDown:
        return leftStick().y > PressedAt;
    case PadButton::LeftStickLeft:
        return leftStick().x < -PressedAt;
    case PadButton::LeftStickRight:
        return leftStick().x > PressedAt;
    default:
        return false;
    }
}

// Reads the device now, independent of the recorded presses. Values from NumberedPadButtons up
// have no button number and are judged by their axes.
bool Gamepad::isHeld(PadButton button)
{
    const int pad = active();
    if (pad < 0 || !InputDevices::current().hasFocus())
        return false;
    const int index = static_cast<int>(button);
    if (index >= NumberedPadButtons)
        return analogHeld(button);
    const int number = layout().buttons[static_cast<std::size_t>(index)];
    // The test for -1 comes first, as the cast would turn a missing button into a huge number.
    return number >= 0 && InputDevices::current().isJoystickButtonDown(static_cast<unsigned>(pad),
                                                                       static_cast<unsigned>(number));
}

// Works on what the events recorded, not on the device, so it depends on handleEvent having been
// fed.
bool Gamepad::wasPressed(PadButton button)
{
    return presses::consumePress(m_held, static_cast<int>(button));
}

void Gamepad::forgetUnreadPresses()
{
    presses::forgetUnread(m_held);
}

// Both go together. If the bits stayed, a trigger held through the clearing would not be entered
// again until it had been let go.
void Gamepad::clear()
{
    m_held.clear();
    m_analogDown.reset();
}

void Gamepad::reset()
{
    clear();
    m_aim = {};
    m_active = -1;
    m_layoutIndex = 0;
    m_layouts = {builtInLayout(platform::name())};
    deadZone = DefaultDeadZone;
}

void Gamepad::handleEvent(const sf::Event& event)
{
    switch (event.type)
    {
    case sf::Event::JoystickButtonPressed:
    case sf::Event::JoystickButtonReleased:
        buttonEvent(event.joystickButton.joystickId, event.joystickButton.button,
                    event.type == sf::Event::JoystickButtonPressed);
        break;
    case sf::Event::JoystickMoved:
        axisEvent(event.joystickMove.joystickId);
        break;
    case sf::Event::JoystickConnected:
        active(); // the first pad to come is the one used
        break;
    case sf::Event::JoystickDisconnected:
        // Compared with m_active itself, because active() could already drop the lost pad and
        // choose another.
        if (static_cast<int>(event.joystickConnect.joystickId) == m_active)
        {
            // Whatever it held is let go; the mouse points again.
            clear();
            m_aim = {};
            // The next query may take another pad that is still connected.
            m_active = -1;
            pointer::set(Pointer::Mouse);
        }
        break;
    default:
        break;
    }
}

// Looks the raw number up backwards in the layout. The loop does not stop at the first hit, so a
// number given to two buttons presses both.
void Gamepad::buttonEvent(unsigned joystick, unsigned number, bool down)
{
    if (static_cast<int>(joystick) != active())
        return;
    const auto& buttons = layout().buttons;
    for (int i = 0; i < NumberedPadButtons; ++i)
        if (buttons[static_cast<std::size_t>(i)] == static_cast<int>(number))
            down ? presses::enter(m_held, i) : presses::release(m_held, i);
}

void Gamepad::axisEvent(unsigned joystick)
{
    if (static_cast<int>(joystick) != active())
        return;
    for (int i = NumberedPadButtons; i < PadButtonCount; ++i)
    {
        const bool down = analogHeld(static_cast<PadButton>(i));
        if (down != m_analogDown[static_cast<std::size_t>(i)])
            down ? presses::enter(m_held, i) : presses::release(m_held, i);
        m_analogDown[static_cast<std::size_t>(i)] = down;
    }
    useStickAsPointer();
}

void Gamepad::useStickAsPointer()
{
    // Inside the dead zone this is zero, and the last aim and pointer stay as they were.
    const sf::Vector2f stick = rightStick();
    const float length = std::hypot(stick.x, stick.y);
    if (length <= 0.f)
        return;
    // Only the direction is kept: (0.3, 0.4) has length 0.5 and gives (0.6, 0.8).
    m_aim = stick / length;
    pointer::set(Pointer::Gamepad);
}
} // namespace kb
