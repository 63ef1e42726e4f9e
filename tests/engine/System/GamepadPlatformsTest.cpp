// The same pad numbered as each platform reports it: data/controllers.kbl loaded for Linux and for
// Windows, and a scripted Xbox-style and PlayStation-style pad moved as that platform's joystick interface
// would move it. Each control must read as the place on the pad it is.
#include "support/Reports.hpp"
#include "support/ScriptedDevices.hpp"
#include "support/TempFolder.hpp"

#include <kobal/System/Gamepad.hpp>
#include <kobal/System/Input.hpp>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

using kb::Gamepad;
using kb::Input;
using kb::PadButton;
using sf::Joystick;

namespace
{
/// A pad as one platform reports it: where its axes rest and the button numbers of South ... RightStickPress.
struct PadModel
{
    // Handed to loadLayouts to pick the layouts, and shown in the traces.
    const char* platform;
    const char* name;
    // Written in hexadecimal here, while the layout files use decimal: 0x045e is 1118 and 0x054c
    // is 1356.
    unsigned vendor;
    // Lists just the axes that rest away from 0; plugIn leaves the others at 0.
    std::vector<std::pair<Joystick::Axis, float>> rest;
    // The index is the PadButton value and the entry is the number the joystick interface reports
    // for it.
    std::array<unsigned, kb::NumberedPadButtons> buttons;
    /// Buttons the game leaves alone (the guide button, L2 and R2 as buttons, the touchpad).
    std::vector<unsigned> unused;
};

// Linux: the triggers rest at -100 on Z and R.
const PadModel LinuxXbox{"linux",
                         "Xbox 360 Controller",
                         0x045e,
                         {{Joystick::Z, -100.f}, {Joystick::R, -100.f}},
                         {0, 1, 2, 3, 4, 5, 6, 7, 9, 10},
                         {8}};
// The order of the entries is South, East, West, North, so the 3 before the 2 means that West is
// button 3 and North is button 2.
const PadModel LinuxPlayStation{"linux",
                                "Sony Interactive Entertainment Wireless Controller",
                                0x054c,
                                {{Joystick::Z, -100.f}, {Joystick::R, -100.f}},
                                {0, 1, 3, 2, 4, 5, 8, 9, 11, 12},
                                {6, 7, 10}};
// Windows: an Xbox pad's triggers share Z, resting at 0; a PlayStation pad's rest at -100 on U and V.
const PadModel WindowsXbox{"windows", "Controller (XBOX 360 For Windows)", 0x045e,
                           {},        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},      {}};
// Here the face buttons are numbered from West: South is 1, East 2, West 0 and North 3. With the
// Linux table, pressing South would read as East.
const PadModel WindowsPlayStation{"windows",
                                  "Wireless Controller",
                                  0x054c,
                                  {{Joystick::U, -100.f}, {Joystick::V, -100.f}},
                                  {1, 2, 0, 3, 4, 5, 8, 9, 10, 11},
                                  {6, 7, 12, 13}};

// One past the last real value, so it equals no button in the loop of expectOnlyHeld, which then
// demands that nothing at all is held.
constexpr PadButton NoButton = static_cast<PadButton>(kb::PadButtonCount);

/// One axis of a resting pad moved, and what the game must read: the one control it holds (or none),
/// the right stick and the two triggers.
struct AxisCase
{
    // Also serves as an identity: one test picks out the cases of a single pad by comparing this
    // pointer.
    const PadModel* pad;
    const char* what;
    Joystick::Axis axis;
    // In the joystick interface's range, -100 to 100.
    float position;
    // The left stick, the triggers and the D-pad also count as buttons. The right stick holds
    // none, so its cases expect NoButton.
    PadButton held;
    // Each component runs from -1 to 1, with y positive downwards on each platform.
    sf::Vector2f rightStick;
    // From 0 at rest to 1 fully pulled.
    float leftTrigger, rightTrigger;
};

// A trigger that rests at -100 reads (position + 100) / 200, so position 0 gives 0.5, which is not
// yet held since a button needs more than half. Triggers that share an axis resting at 0 read
// position / 100 on their own side: 40 gives the left one 0.4, and -60 gives the right one 0.6,
// which is held. The D-pad's vertical axis has opposite signs: -100 is up in the Linux cases and
// +100 is up in the Windows ones.
const AxisCase AxisCases[] = {
    {&LinuxXbox, "left stick left", Joystick::X, -100.f, PadButton::LeftStickLeft, {}, 0.f, 0.f},
    {&LinuxXbox, "left stick up", Joystick::Y, -100.f, PadButton::LeftStickUp, {}, 0.f, 0.f},
    {&LinuxXbox, "right stick right", Joystick::U, 100.f, NoButton, {1.f, 0.f}, 0.f, 0.f},
    {&LinuxXbox, "right stick up", Joystick::V, -100.f, NoButton, {0.f, -1.f}, 0.f, 0.f},
    {&LinuxXbox, "left trigger", Joystick::Z, 100.f, PadButton::LeftTrigger, {}, 1.f, 0.f},
    {&LinuxXbox, "right trigger half-way", Joystick::R, 0.f, NoButton, {}, 0.f, 0.5f},
    {&LinuxXbox, "D-pad up", Joystick::PovY, -100.f, PadButton::DpadUp, {}, 0.f, 0.f},
    {&LinuxXbox, "D-pad right", Joystick::PovX, 100.f, PadButton::DpadRight, {}, 0.f, 0.f},

    {&LinuxPlayStation, "left stick down", Joystick::Y, 100.f, PadButton::LeftStickDown, {}, 0.f, 0.f},
    {&LinuxPlayStation, "right stick left", Joystick::U, -100.f, NoButton, {-1.f, 0.f}, 0.f, 0.f},
    {&LinuxPlayStation, "right stick down", Joystick::V, 100.f, NoButton, {0.f, 1.f}, 0.f, 0.f},
    {&LinuxPlayStation, "L2", Joystick::Z, 100.f, PadButton::LeftTrigger, {}, 1.f, 0.f},
    {&LinuxPlayStation, "R2", Joystick::R, 100.f, PadButton::RightTrigger, {}, 0.f, 1.f},
    {&LinuxPlayStation, "D-pad down", Joystick::PovY, 100.f, PadButton::DpadDown, {}, 0.f, 0.f},

    {&WindowsXbox, "left stick right", Joystick::X, 100.f, PadButton::LeftStickRight, {}, 0.f, 0.f},
    {&WindowsXbox, "left stick up", Joystick::Y, -100.f, PadButton::LeftStickUp, {}, 0.f, 0.f},
    {&WindowsXbox, "right stick right", Joystick::U, 100.f, NoButton, {1.f, 0.f}, 0.f, 0.f},
    {&WindowsXbox, "right stick up", Joystick::R, -100.f, NoButton, {0.f, -1.f}, 0.f, 0.f},
    {&WindowsXbox, "right stick down", Joystick::R, 100.f, NoButton, {0.f, 1.f}, 0.f, 0.f},
    // Both triggers on Z: each reads its own side only, the other side is 0, never a negative pull.
    {&WindowsXbox, "left trigger", Joystick::Z, 100.f, PadButton::LeftTrigger, {}, 1.f, 0.f},
    {&WindowsXbox, "right trigger", Joystick::Z, -100.f, PadButton::RightTrigger, {}, 0.f, 1.f},
    {&WindowsXbox, "left trigger a little", Joystick::Z, 40.f, NoButton, {}, 0.4f, 0.f},
    {&WindowsXbox,
     "right trigger most of the way",
     Joystick::Z,
     -60.f,
     PadButton::RightTrigger,
     {},
     0.f,
     0.6f},
    // WinMM's hat reads +100 for up.
    {&WindowsXbox, "D-pad up", Joystick::PovY, 100.f, PadButton::DpadUp, {}, 0.f, 0.f},
    {&WindowsXbox, "D-pad down", Joystick::PovY, -100.f, PadButton::DpadDown, {}, 0.f, 0.f},
    {&WindowsXbox, "D-pad left", Joystick::PovX, -100.f, PadButton::DpadLeft, {}, 0.f, 0.f},

    {&WindowsPlayStation, "left stick left", Joystick::X, -100.f, PadButton::LeftStickLeft, {}, 0.f, 0.f},
    {&WindowsPlayStation, "left stick down", Joystick::Y, 100.f, PadButton::LeftStickDown, {}, 0.f, 0.f},
    {&WindowsPlayStation, "right stick right", Joystick::Z, 100.f, NoButton, {1.f, 0.f}, 0.f, 0.f},
    {&WindowsPlayStation, "right stick up", Joystick::R, -100.f, NoButton, {0.f, -1.f}, 0.f, 0.f},
    {&WindowsPlayStation, "L2", Joystick::U, 100.f, PadButton::LeftTrigger, {}, 1.f, 0.f},
    {&WindowsPlayStation, "R2", Joystick::V, 100.f, PadButton::RightTrigger, {}, 0.f, 1.f},
    {&WindowsPlayStation, "L2 half-way", Joystick::U, 0.f, NoButton, {}, 0.5f, 0.f},
    {&WindowsPlayStation, "D-pad up", Joystick::PovY, 100.f, PadButton::DpadUp, {}, 0.f, 0.f},
    {&WindowsPlayStation, "D-pad right", Joystick::PovX, 100.f, PadButton::DpadRight, {}, 0.f, 0.f},
};

/// The layouts file as it was before the Windows build: Linux's numbering, and no layout names a platform.
const char* const LinuxOnlyFile = R"({
   "deadzone": 0.2,
   "layouts": [
      {
         "name": "Xbox-style", "vendors": [1118], "names": ["xbox"],
         "buttons": {"south": 0, "east": 1, "west": 2, "north": 3, "leftshoulder": 4, "rightshoulder": 5,
                     "back": 6, "start": 7, "leftstick": 9, "rightstick": 10},
         "axes": {"leftx": "X", "lefty": "Y", "rightx": "U", "righty": "V", "lefttrigger": "Z",
                  "righttrigger": "R", "dpadx": "PovX", "dpady": "PovY"}
      },
      {
         "name": "PlayStation-style", "vendors": [1356], "names": ["wireless controller"],
         "buttons": {"south": 0, "east": 1, "north": 2, "west": 3, "leftshoulder": 4, "rightshoulder": 5,
                     "back": 8, "start": 9, "leftstick": 11, "rightstick": 12},
         "axes": {"leftx": "X", "lefty": "Y", "rightx": "U", "righty": "V", "lefttrigger": "Z",
                  "righttrigger": "R", "dpadx": "PovX", "dpady": "PovY"}
      }
   ]
})";

// Scripts one pad at a time as joystick 0. A test loads the layouts for a platform first, and then
// the helpers plug the pad in, move it and compare what Gamepad reads.
class GamepadPlatformsTest : public ::testing::Test
{
protected:
    // Input and Gamepad keep their state in static members, so presses, pointer and layouts would
    // otherwise carry over into the next test.
    ~GamepadPlatformsTest() override
    {
        Input::clear();
        Input::setPointer(Input::Pointer::Mouse);
        Gamepad::reset();
    }

    // There is no main loop here, so scripted changes are passed on by hand. Call it after each
    // change and before asking Gamepad.
    void deliver()
    {
        sf::Event event;
        while (devices.pollEvent(event))
            Input::handleEvent(event);
    }

    /// `pad` plugged in as joystick 0 with every axis at rest, and nothing pressed so far.
    void plugIn(const PadModel& pad)
    {
        // A test plugs in several pads in turn. Taking the former one away first makes the new one
        // arrive as a fresh connection with its own name and vendor.
        devices.disconnectPad(0);
        devices.connectPad(0, pad.name, pad.vendor, 0.f);
        // This has to precede the tests' own moves: a trigger that should rest at -100 but stands
        // at 0 would read as half pulled.
        for (const auto& [axis, position] : pad.rest)
            devices.movePadAxis(0, axis, position);
        deliver();
        // Comes last, so that a press caused by the plugging-in itself cannot be mistaken for one
        // made by the test.
        Input::clear();
    }

    /// Exactly `held` is held (or nothing, for NoButton), and pressed once.
    void expectOnlyHeld(PadButton held)
    {
        // Goes through all the buttons rather than just the expected one, so a control that is
        // mapped twice, or to the wrong place, fails too.
        for (int i = 0; i < kb::PadButtonCount; ++i)
        {
            EXPECT_EQ(Gamepad::isHeld(static_cast<PadButton>(i)), static_cast<PadButton>(i) == held)
                << "PadButton " << i;
        }
        if (held != NoButton)
        {
            // The query uses the press up, which leaves nothing over for the next check in the
            // same loop.
            EXPECT_TRUE(Gamepad::wasPressed(held));
        }
    }

    /// Each numbered button, pressed alone, holds its own PadButton; the unused ones hold none.
    void expectButtons(const PadModel& pad)
    {
        plugIn(pad);
        for (int i = 0; i < kb::NumberedPadButtons; ++i)
        {
            SCOPED_TRACE("PadButton " + std::to_string(i));
            // For the PlayStation-style pad on Linux, i = 2 presses number 3, and PadButton 2 must
            // then be the one held.
            devices.pressPadButton(0, pad.buttons[static_cast<std::size_t>(i)]);
            deliver();
            expectOnlyHeld(static_cast<PadButton>(i));
            // Released and delivered before the next round, since expectOnlyHeld allows just one
            // button down.
            devices.releasePadButton(0, pad.buttons[static_cast<std::size_t>(i)]);
            deliver();
        }
        for (unsigned number : pad.unused)
        {
            SCOPED_TRACE("unused button " + std::to_string(number));
            devices.pressPadButton(0, number);
            deliver();
            // A number that the layout does not name must not fall through to some neighbouring
            // button.
            expectOnlyHeld(NoButton);
            devices.releasePadButton(0, number);
            deliver();
        }
    }

    void expectAxis(const AxisCase& c)
    {
        // Plugging in again for each case puts the axis moved by the case before back to rest.
        plugIn(*c.pad);
        devices.movePadAxis(0, c.axis, c.position);
        deliver();
        expectOnlyHeld(c.held);
        // Both stick components and both triggers are checked whichever axis moved, so an axis
        // that leaks into another control shows up.
        EXPECT_NEAR(Gamepad::rightStick().x, c.rightStick.x, 1e-4f);
        EXPECT_NEAR(Gamepad::rightStick().y, c.rightStick.y, 1e-4f);
        EXPECT_NEAR(Gamepad::trigger(PadButton::LeftTrigger), c.leftTrigger, 1e-4f);
        EXPECT_NEAR(Gamepad::trigger(PadButton::RightTrigger), c.rightTrigger, 1e-4f);
    }

    test::ScriptedDevices devices;
    // Collects what loading reports; the tests of the real layouts file expect it to stay empty.
    test::Reports reports;
};

TEST_F(GamepadPlatformsTest, EveryButtonReadsAsThePlaceOnThePadAsEachPlatformNumbersIt)
{
    for (const PadModel* pad : {&LinuxXbox, &LinuxPlayStation, &WindowsXbox, &WindowsPlayStation})
    {
        SCOPED_TRACE(std::string(pad->platform) + ": " + pad->name);
        // Loaded before the pad is plugged in, so the pad is matched against this platform's
        // layouts. The path is relative, so the test needs a working folder that has data/.
        Gamepad::loadLayouts("data/controllers.kbl", pad->platform);
        expectButtons(*pad);
    }
    EXPECT_EQ(reports.all().size(), 0u);
}

TEST_F(GamepadPlatformsTest, EveryAxisReadsAsThePlaceOnThePadAsEachPlatformNumbersIt)
{
    for (const AxisCase& c : AxisCases)
    {
        SCOPED_TRACE(std::string(c.pad->platform) + ", " + c.pad->name + ": " + c.what);
        // Reloaded for each case because the table moves from one platform to the other.
        Gamepad::loadLayouts("data/controllers.kbl", c.pad->platform);
        expectAxis(c);
    }
    EXPECT_EQ(reports.all().size(), 0u);
}

TEST_F(GamepadPlatformsTest, AFileWithoutWindowsLayoutsKeepsServingLinuxAndWindowsGetsItsBuiltIn)
{
    test::TempFolder folder;
    const std::string path = folder.file("controllers.kbl");
    test::writeText(path, LinuxOnlyFile);

    Gamepad::loadLayouts(path, "linux");
    EXPECT_EQ(reports.all().size(), 0u) << "a layout that names no platform is for Linux";
    EXPECT_EQ(Gamepad::layouts().size(), 2u);
    // The PlayStation-style pad is the telling one: its numbers for West, North, Back and Start
    // differ from the first layout's, so the file's second layout must really have been chosen.
    expectButtons(LinuxPlayStation);

    // The same file now has nothing to offer: both of its layouts count as Linux's, so a single
    // built-in one takes their place and the lack is reported once.
    Gamepad::loadLayouts(path, "windows");
    ASSERT_EQ(reports.count("no usable gamepad layout for windows"), 1u);
    // Fatal, because the next line reads element 0.
    ASSERT_EQ(Gamepad::layouts().size(), 1u);
    EXPECT_EQ(Gamepad::layouts()[0].platform, "windows");
    // The built-in layout reads an Xbox pad as Windows reports it, shared triggers and all.
    expectButtons(WindowsXbox);
    for (const AxisCase& c : AxisCases)
        if (c.pad == &WindowsXbox)
        {
            SCOPED_TRACE(c.what);
            expectAxis(c);
        }
}

TEST_F(GamepadPlatformsTest, ABadPlatformOrAnUnworkableSharedTriggerAxisIsReportedOnEveryPlatform)
{
    test::TempFolder folder;
    // Puts the given fields into the second layout of a small file. The first is sound and names
    // no platform, so a Linux load still has a layout when the second is refused.
    const auto layout = [](const std::string& fields)
    { return R"({"layouts": [{"name": "ok"}, {"name": "bad", )" + fields + "}]}"; };
    // Triggers may share an axis only if they run in opposite directions from a rest at 0. If the
    // axis rested at -100, or both ran the same way, one position could not tell the two pulls
    // apart.
    const struct
    {
        const char* what;
        std::string text;
        // A part of the expected text. Layouts are counted from 1 in it, so the bad one is layout
        // 2.
        const char* report; // null: no report
    } cases[] = {
        {"a platform that is no text", layout(R"("platform": 3)"), "layout 2 is left out: \"platform\""},
        {"an unknown platform", layout(R"("platform": "amiga")"), "layout 2 is left out: \"platform\""},
        {"shared triggers resting at -100",
         layout(R"("platform": "windows", "axes": {"lefttrigger": "Z", "righttrigger": "-Z"})"),
         "layout 2 is left out: triggers that share an axis"},
        {"shared triggers running the same way",
         layout(R"("platform": "windows", "axes": {"lefttrigger": "Z", "righttrigger": "Z"},
                   "triggerrest": 0)"),
         "layout 2 is left out: triggers that share an axis"},
        {"a platform in capitals", layout(R"("platform": "WINDOWS")"), nullptr},
        {"shared triggers as Windows has them",
         layout(R"("platform": "windows", "axes": {"lefttrigger": "-Z", "righttrigger": "Z"},
                   "triggerrest": 0)"),
         nullptr},
    };
    // Each file is loaded for both platforms, since a mistake must be reported even when the
    // faulty layout is meant for the other one.
    for (const auto& c : cases)
        for (const char* platformName : {"linux", "windows"})
        {
            SCOPED_TRACE(std::string(c.what) + ", loaded for " + platformName);
            const std::string path = folder.file("layouts.kbl");
            test::writeText(path, c.text);
            // Reports pile up over the whole test, so the old size is also the index of the first
            // new one.
            const std::size_t before = reports.all().size();
            Gamepad::loadLayouts(path, platformName);
            if (c.report)
            {
                // Fatal, because the next line reads the element at that index.
                ASSERT_GT(reports.all().size(), before);
                EXPECT_NE(reports.all()[before].text.find(c.report), std::string::npos)
                    << reports.all()[before].text;
            }
            else
            {
                // For a Windows load the last layout kept is "bad", which is well formed in these
                // cases despite its name. For Linux it is "ok", which counts as Linux's because it
                // names no platform.
                EXPECT_EQ(reports.all().size(), before);
                // A good layout is kept for its own platform; the other platform keeps its own.
                EXPECT_EQ(Gamepad::layouts().back().name,
                          std::string(platformName) == "windows" ? "bad" : "ok");
            }
        }
}
} // namespace
