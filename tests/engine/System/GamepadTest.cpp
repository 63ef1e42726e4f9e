/*
 * Plays scripted pads against the engine's gamepad input and checks what a game would read back:
 * sticks, triggers, presses, the pointer and the active pad. A test scripts changes on the
 * devices, deliver() hands the queued events to Input, and the results are then read from Gamepad
 * and Input. Both are used through static calls and their state outlives a test, so the fixture
 * loads the layouts before each test and clears up afterwards.
 */
#include "support/AssetFiles.hpp"
#include "support/Reports.hpp"
#include "support/ScriptedDevices.hpp"
#include "support/TempFolder.hpp"

#include <kobal/System/Gamepad.hpp>
#include <kobal/System/Input.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using kb::Gamepad;
using kb::Input;
using kb::PadButton;
using sf::Joystick;

namespace
{
constexpr unsigned XboxVendor = 0x045e;
constexpr unsigned SonyVendor = 0x054c;

// The members are built before the constructor's body runs and destroyed after the destructor's,
// so the devices and the report collector exist both while the layouts load and while the state is
// cleared.
class GamepadTest : public ::testing::Test
{
protected:
    // These pads are scripted as Linux's driver numbers them, whatever platform the tests run on.
    GamepadTest() { Gamepad::loadLayouts("data/controllers.kbl", "linux"); }
    ~GamepadTest() override
    {
        // A press not yet read, a pointer left with the pad or a pad still connected would
        // otherwise carry over into the next test.
        Input::clear();
        Input::setPointer(Input::Pointer::Mouse);
        Gamepad::reset();
    }

    /// The window hears of everything scripted so far.
    void deliver()
    {
        sf::Event event;
        // Several changes may be scripted before one delivery, so the queue is emptied to its end.
        while (devices.pollEvent(event))
            Input::handleEvent(event);
    }

    void tilt(Joystick::Axis x, Joystick::Axis y, float px, float py, unsigned pad = 0)
    {
        // Both axes are set before the delivery, so no check sees a stick that has moved on one
        // axis only.
        devices.movePadAxis(pad, x, px);
        devices.movePadAxis(pad, y, py);
        deliver();
    }

    test::ScriptedDevices devices;
    test::Reports reports;
};

TEST_F(GamepadTest, TheSticksRestInsideTheDeadZoneAndRiseToFullLengthAtTheEdge)
{
    devices.connectPad(0);
    deliver();
    // The values fit a dead zone of 20 on the length of the tilt, with the rest stretched to 0 ...
    // 1: 60 gives (60 - 20) / 80 = 0.5. (-36, 48) also has length 60, so its direction (-0.6, 0.8)
    // is halved. (12, 12) is about 17 long and reads as rest; (100, 100) is cut to length 1.
    const struct
    {
        float x, y;             // axis positions, -100 ... 100
        float expectX, expectY; // the stick as the game reads it
    } cases[] = {
        {15.f, 0.f, 0.f, 0.f},  {0.f, -20.f, 0.f, 0.f},     {60.f, 0.f, 0.5f, 0.f},
        {0.f, 100.f, 0.f, 1.f}, {-100.f, 0.f, -1.f, 0.f},   {100.f, 100.f, 0.7071f, 0.7071f},
        {12.f, 12.f, 0.f, 0.f}, {-36.f, 48.f, -0.3f, 0.4f},
    };
    for (const auto& c : cases)
    {
        tilt(Joystick::X, Joystick::Y, c.x, c.y);
        tilt(Joystick::U, Joystick::V, c.x, c.y);
        for (const sf::Vector2f stick : {Gamepad::leftStick(), Gamepad::rightStick()})
        {
            EXPECT_NEAR(stick.x, c.expectX, 1e-3f) << c.x << ", " << c.y;
            EXPECT_NEAR(stick.y, c.expectY, 1e-3f) << c.x << ", " << c.y;
        }
    }
}

TEST_F(GamepadTest, EachFamilyOfPadsGetsItsOwnNumberingAndUnknownPadsTheFirst)
{
    // The third pad has vendor 0, so its name has to pick the numbering. The fourth is expected to
    // fall back to the same numbers as the first pad, 3 and 7.
    const struct
    {
        const char* name;
        unsigned vendor;
        unsigned northButton, startButton;
    } cases[] = {
        {"Xbox 360 Controller", XboxVendor, 3, 7},
        {"Sony Interactive Entertainment Wireless Controller", SonyVendor, 2, 9},
        {"DualSense Wireless Controller", 0, 2, 9},
        {"Generic USB Gamepad", 0x0079, 3, 7},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        devices.connectPad(0, c.name, c.vendor);
        deliver();
        // Both presses arrive in one delivery and are read one after the other, so reading North
        // must not use up Start.
        devices.pressPadButton(0, c.northButton);
        devices.pressPadButton(0, c.startButton);
        deliver();
        EXPECT_TRUE(Gamepad::isHeld(PadButton::North));
        EXPECT_TRUE(Gamepad::wasPressed(PadButton::North));
        EXPECT_TRUE(Gamepad::wasPressed(PadButton::Start));
        EXPECT_FALSE(Gamepad::isHeld(PadButton::South));
        // The next case reuses slot 0: the pad has to leave first, so that the layout is chosen
        // anew.
        devices.disconnectPad(0);
        deliver();
    }
}

TEST_F(GamepadTest, TriggersAndTheDpadAreButtonsPastHalfWayPressedOncePerPull)
{
    devices.connectPad(0);
    deliver();
    EXPECT_FLOAT_EQ(Gamepad::trigger(PadButton::RightTrigger), 0.f) << "at rest at -100";
    // The axis runs from -100 at rest to 100, so 0 reads as (0 + 100) / 200 = 0.5.
    devices.movePadAxis(0, Joystick::R, 0.f);
    deliver();
    EXPECT_FLOAT_EQ(Gamepad::trigger(PadButton::RightTrigger), 0.5f);
    EXPECT_FALSE(Gamepad::isHeld(PadButton::RightTrigger)) << "half-way is not yet pressed";
    // No delivery follows the change of focus: trigger() has to respect it at the moment it is
    // asked.
    devices.focused = false;
    EXPECT_FLOAT_EQ(Gamepad::trigger(PadButton::RightTrigger), 0.f) << "nothing while the window is inactive";
    devices.focused = true;

    int pulls = 0;
    // From 0, the move to 40 is the first press; 100 and 60 stay past half-way and add none. -20
    // lets go, 90 is the second press and -100 lets go again.
    for (float position : {40.f, 100.f, 60.f, -20.f, 90.f, -100.f})
    {
        devices.movePadAxis(0, Joystick::R, position);
        deliver();
        pulls += Gamepad::wasPressed(PadButton::RightTrigger) ? 1 : 0;
    }
    EXPECT_EQ(pulls, 2) << "pulled past half-way twice";

    devices.movePadAxis(0, Joystick::PovY, -100.f);
    deliver();
    EXPECT_TRUE(Gamepad::wasPressed(PadButton::DpadUp));
    EXPECT_FALSE(Gamepad::wasPressed(PadButton::DpadUp)) << "once per press";
    EXPECT_FALSE(Gamepad::isHeld(PadButton::DpadDown));
}

TEST_F(GamepadTest, TheRightStickTakesThePointerAndKeepsItsAimAtRestUntilTheMouseMoves)
{
    devices.connectPad(0);
    deliver();
    EXPECT_EQ(Input::pointer(), Input::Pointer::Mouse);
    // The tilt stops short of the edge, yet the aim expected below has length 1: aim() gives a
    // direction, not a strength.
    tilt(Joystick::U, Joystick::V, 0.f, -90.f);
    EXPECT_EQ(Input::pointer(), Input::Pointer::Gamepad);
    tilt(Joystick::U, Joystick::V, 0.f, 0.f);
    EXPECT_NEAR(Gamepad::aim().x, 0.f, 1e-5f);
    EXPECT_NEAR(Gamepad::aim().y, -1.f, 1e-5f) << "kept at rest";
    // This tilt is about 11 long but points elsewhere; if it counted, the aim would turn to about
    // (0.89, 0.45).
    tilt(Joystick::U, Joystick::V, 10.f, 5.f);
    EXPECT_NEAR(Gamepad::aim().y, -1.f, 1e-5f) << "a tilt inside the dead zone changes nothing";

    devices.moveMouse({10, 20});
    deliver();
    EXPECT_EQ(Input::pointer(), Input::Pointer::Mouse);
}

TEST_F(GamepadTest, PadsComeAndGoTheNextTakesOverAndALostPadLetsGo)
{
    EXPECT_FALSE(Gamepad::connected());
    EXPECT_FALSE(Gamepad::isHeld(PadButton::South)) << "no pad, nothing held";
    devices.connectPad(2, "Xbox 360 Controller", XboxVendor);
    devices.connectPad(5, "Wireless Controller", SonyVendor);
    deliver();
    EXPECT_EQ(Gamepad::active(), 2);
    // This button is not released again, so the last check can find it held once pad 5 has taken
    // over.
    devices.pressPadButton(5, 0);
    deliver();
    EXPECT_FALSE(Gamepad::wasPressed(PadButton::South)) << "only the pad in use counts";

    devices.pressPadButton(2, 0);
    // The tilt also delivers the press above and moves the pointer to the pad, so the
    // disconnection has both to undo.
    tilt(Joystick::U, Joystick::V, 100.f, 0.f, 2);
    devices.disconnectPad(2);
    deliver();
    EXPECT_FALSE(Gamepad::wasPressed(PadButton::South)) << "a lost pad's presses go with it";
    EXPECT_EQ(Input::pointer(), Input::Pointer::Mouse);
    EXPECT_EQ(Gamepad::active(), 5);
    EXPECT_EQ(Gamepad::layout().name, "PlayStation-style");
    EXPECT_TRUE(Gamepad::isHeld(PadButton::South)) << "the second pad's Cross is still down";
}

TEST_F(GamepadTest, ABrokenLayoutFileIsReportedAndThePadsStillWork)
{
    test::TempFolder folder;
    // A bad dead zone costs only that value and both layouts stay. A bad layout is dropped alone,
    // and when none is left the count of 1 is the built-in one.
    const struct
    {
        const char* what;
        const char* text;
        const char* report;
        std::size_t layouts;
    } cases[] = {
        {"a dead zone too wide", R"({"deadzone": 2, "layouts": [{"name": "a"}, {"name": "b"}]})", "deadzone",
         2},
        {"missing", nullptr, "cannot be read", 1},
        {"not json", "{ layouts: ", "do not parse", 1},
        {"an unknown axis", R"({"layouts": [{"axes": {"leftx": "Q"}}, {"name": "ok"}]})",
         "layout 1 is left out", 1},
        {"a button out of range", R"({"layouts": [{"buttons": {"south": 40}}]})", "no usable gamepad layout",
         1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string path = folder.file(std::string(c.what) + ".kbl");
        // A null text leaves the file unwritten, which makes the "missing" case.
        if (c.text)
            test::writeText(path, c.text);
        // Reports pile up over the cases, so a new one shows only as growth; the assertion also
        // keeps back() from being called on an empty list.
        const std::size_t before = reports.all().size();
        Gamepad::loadLayouts(path, "linux");
        ASSERT_GT(reports.all().size(), before);
        EXPECT_NE(reports.all().back().text.find(c.report), std::string::npos) << reports.all().back().text;
        EXPECT_EQ(Gamepad::layouts().size(), c.layouts);
        EXPECT_FLOAT_EQ(Gamepad::deadZone, Gamepad::DefaultDeadZone);
    }
    // The pad depends on what the last case left loaded, so a case added at the end must also
    // leave no usable layout of its own.
    devices.connectPad(0);
    devices.pressPadButton(0, 0);
    deliver();
    EXPECT_TRUE(Gamepad::isHeld(PadButton::South))
        << "after the last broken file the built-in layout stands in";
}
} // namespace
