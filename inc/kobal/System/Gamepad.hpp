#pragma once

#include <kobal/System/Platform.hpp>

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Event.hpp>
#include <SFML/Window/Joystick.hpp>

#include <array>
#include <bitset>
#include <map>
#include <string>
#include <vector>

namespace kb
{
/// A gamepad's controls by their place on the pad, whatever the controller calls them: South is A on an
/// Xbox-style pad and Cross on a PlayStation-style one. The triggers, the D-pad and the left stick's four
/// directions are analog on most pads; they also count as buttons, pressed past half-way.
enum class PadButton
{
    South,
    East,
    West,
    North,
    LeftShoulder,
    RightShoulder,
    Back,
    Start,
    LeftStickPress,
    RightStickPress,
    LeftTrigger,
    RightTrigger,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    LeftStickUp,
    LeftStickDown,
    LeftStickLeft,
    LeftStickRight,
};
inline constexpr int PadButtonCount = 20;
/// The buttons a layout numbers; the rest are read from axes.
inline constexpr int NumberedPadButtons = 10;

/// The analog controls a layout maps to joystick axes.
enum class PadAxis
{
    LeftX,
    LeftY,
    RightX,
    RightY,
    LeftTrigger,
    RightTrigger,
    DpadX,
    DpadY,
};
inline constexpr int PadAxisCount = 8;

/// How one family of controllers numbers its buttons and axes on one platform: the same pad comes numbered
/// one way by the Linux joystick driver and another by Windows' joystick interface (WinMM).
struct PadLayout
{
    struct AxisSource
    {
        sf::Joystick::Axis axis = sf::Joystick::X;
        bool inverted = false;
        bool present = false;
    };

    std::string name;
    /// The platform whose numbering this is, as platform::name() gives it: "linux" or "windows".
    std::string platform;
    /// USB vendor ids and name fragments (lower case) that select this layout.
    std::vector<unsigned> vendors;
    std::vector<std::string> nameParts;
    /// Button numbers by PadButton, -1 where the pad has none.
    std::array<int, NumberedPadButtons> buttons{};
    std::array<AxisSource, PadAxisCount> axes{};
    /// Where the triggers rest: -100 when their axes run from -100 (released) to 100, 0 when from 0. Two
    /// triggers may share one axis, one on each side of 0 (the left as "Z", the right as "-Z"), resting at 0.
    float triggerRest = -100.f;

    bool matches(const sf::Joystick::Identification& pad) const;
};

/// The gamepad the player uses: the first one connected. Sticks come with a dead zone, triggers as
/// 0 ... 1, buttons as held or pressed-once like keys (see kb::Input). How a controller numbers its
/// controls comes from a layout file, so a player can add one; the first layout is also used for pads no
/// layout names. The file holds the layouts of every platform; only those of the running one are used.
/// Queries answer "nothing" while no gamepad is connected or the window is inactive.
class Gamepad
{
public:
    /// Reads the layouts for `platformName` ("linux" or "windows") from a file: {"deadzone": 0.2,
    /// "layouts": [...]}, where each layout names its platform and one that does not is for Linux. A missing
    /// or broken file, a broken layout, or a file with no usable layout for the platform is reported, and
    /// the platform's built-in Xbox-style layout stands in.
    static void loadLayouts(const std::string& path, const std::string& platformName = platform::name());
    static const std::vector<PadLayout>& layouts() { return m_layouts; }

    /// Joystick events, passed on by kb::Input: buttons pressed and released, axes crossing half-way,
    /// the right stick taking over the pointer, pads coming and going.
    static void handleEvent(const sf::Event& event);

    static bool connected();
    /// The joystick number of the pad in use, or -1.
    static int active();
    /// The layout of the pad in use (the first one when none is connected).
    static const PadLayout& layout();

    /// The sticks, y growing downward like the screen: zero inside the dead zone, then rising from zero to
    /// full at the edge; never longer than 1.
    static sf::Vector2f leftStick();
    static sf::Vector2f rightStick();
    /// 0 released ... 1 fully pulled.
    static float trigger(PadButton which);
    /// The direction of the right stick when it last left the dead zone (length 1), or (0, 0) before.
    static sf::Vector2f aim() { return m_aim; }

    static bool isHeld(PadButton button);
    /// True once per press, to the first query that asks (see Input::wasKeyPressed).
    static bool wasPressed(PadButton button);
    static void forgetUnreadPresses();
    /// Forgets held buttons (the last aim stays).
    static void clear();
    /// As at the start of the program: no pad chosen, no aim, the running platform's built-in layout and
    /// the default dead zone.
    static void reset();

    /// Share of a stick's travel that counts as rest, 0 ... 0.9. Written by loadLayouts() from the layouts
    /// file and by reset(); lives for the process.
    static float deadZone;
    static constexpr float DefaultDeadZone = 0.2f;

private:
    static float axis(PadAxis axis);
    static sf::Vector2f stick(PadAxis x, PadAxis y);
    static bool analogHeld(PadButton button);
    static void useStickAsPointer();
    static void buttonEvent(unsigned joystick, unsigned number, bool down);
    static void axisEvent(unsigned joystick);

    static std::vector<PadLayout> m_layouts;
    static int m_active;
    static std::map<int, int> m_held;
    static sf::Vector2f m_aim;
    static int m_layoutIndex;
    /// Which analog buttons were past half-way at the last axis event.
    static std::bitset<PadButtonCount> m_analogDown;
};
} // namespace kb
