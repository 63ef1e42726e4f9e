/*
 * Checks that a key or mouse button press is answered once, first with events given straight to
 * Input and then with scripted sequences played through SceneManager's frames. Presses wait in
 * Input's static maps between the event and the query, so the fixtures clear them at the end. Held
 * queries read the scripted devices instead, which is why the frame tests keep those in step with
 * the queued events. In the frame tests a PressCase says what the player does, how many steps run
 * and where AskingScene asks, and play returns the presses counted in each frame.
 */
#include "support/ManualTime.hpp"
#include "support/ScriptedDevices.hpp"

#include <kobal/System/Camera.hpp>
#include <kobal/System/Input.hpp>
#include <kobal/System/Scene.hpp>
#include <kobal/System/SceneManager.hpp>
#include <kobal/System/Window.hpp>

#include <gtest/gtest.h>

#include <vector>

using kb::Input;
using sf::Keyboard;
using sf::Mouse;

namespace
{
class InputTest : public ::testing::Test
{
protected:
    ~InputTest() override { Input::clear(); }

    // Goes past the event queue and the main loop, so no frame ends here and an unread press just
    // waits for its query.
    void deliver(const sf::Event& event) { Input::handleEvent(event); }

    // Supplies the focus and the held state that Input reads.
    test::ScriptedDevices devices;
};
} // namespace

TEST_F(InputTest, AutoRepeatReportsOnePressForTheWholeHold)
{
    deliver(test::keyPressed(Keyboard::Space));
    EXPECT_TRUE(Input::wasKeyPressed(Keyboard::Space));
    // The entry made by the first press is still there, so these repeats do not arm it again. Only
    // a release makes room for a new report.
    deliver(test::keyPressed(Keyboard::Space));
    deliver(test::keyPressed(Keyboard::Space));
    EXPECT_FALSE(Input::wasKeyPressed(Keyboard::Space));

    deliver(test::keyReleased(Keyboard::Space));
    deliver(test::keyPressed(Keyboard::Space));
    EXPECT_TRUE(Input::wasKeyPressed(Keyboard::Space));
}

// A tap shorter than a frame is pressed and released before the game asks: it still counts, once.
TEST_F(InputTest, ATapReleasedBeforeTheQueryIsReportedOnceAndThenForgotten)
{
    deliver(test::buttonPressed(Mouse::Left));
    deliver(test::buttonReleased(Mouse::Left));
    deliver(test::keyPressed(Keyboard::Escape));
    deliver(test::keyReleased(Keyboard::Escape));
    EXPECT_TRUE(Input::wasMouseButtonPressed(Mouse::Left));
    EXPECT_FALSE(Input::wasMouseButtonPressed(Mouse::Left));
    // The button was already up, so the query that answered the tap also removed its entry.
    EXPECT_TRUE(Input::mouseButtons.empty());
    EXPECT_TRUE(Input::wasKeyPressed(Keyboard::Escape));
    EXPECT_TRUE(Input::keys.empty());

    // Pressed again before the first tap was read: still one report for the press that is down.
    deliver(test::keyPressed(Keyboard::E));
    deliver(test::keyReleased(Keyboard::E));
    deliver(test::keyPressed(Keyboard::E));
    EXPECT_TRUE(Input::wasKeyPressed(Keyboard::E));
    EXPECT_FALSE(Input::wasKeyPressed(Keyboard::E));
    // The query marks the press as read but keeps the entry while the key is down; without it, the
    // next auto-repeat would look like a new press.
    EXPECT_EQ(Input::keys.count(Keyboard::E), 1u) << "still held";
}

TEST_F(InputTest, APressIsConsumedByTheFirstQuery)
{
    deliver(test::keyPressed(Keyboard::E));
    deliver(test::buttonPressed(Mouse::Left));
    // Asking for another key must not use up the press of E.
    EXPECT_FALSE(Input::wasKeyPressed(Keyboard::Q));
    EXPECT_TRUE(Input::wasKeyPressed(Keyboard::E));
    EXPECT_FALSE(Input::wasKeyPressed(Keyboard::E));
    EXPECT_TRUE(Input::wasMouseButtonPressed(Mouse::Left));
    EXPECT_FALSE(Input::wasMouseButtonPressed(Mouse::Left));
    EXPECT_FALSE(Input::wasMouseButtonPressed(Mouse::Right));
}

TEST_F(InputTest, PressInAnotherProgramIsNeverEntered)
{
    devices.focused = false;
    deliver(test::keyPressed(Keyboard::A));
    devices.focused = true;
    // The release finds no entry to remove, which must do no harm.
    deliver(test::keyReleased(Keyboard::A));
    EXPECT_FALSE(Input::wasKeyPressed(Keyboard::A));
    EXPECT_TRUE(Input::keys.empty());
}

TEST_F(InputTest, ReleaseInAnotherProgramKeepsTheKeyWithoutReportingItAgain)
{
    deliver(test::keyPressed(Keyboard::A));
    EXPECT_TRUE(Input::wasKeyPressed(Keyboard::A));
    devices.focused = false;
    // Ignored for lack of focus, so Input goes on believing that the key is down.
    deliver(test::keyReleased(Keyboard::A));
    devices.focused = true;

    EXPECT_EQ(Input::keys.count(Keyboard::A), 1u);
    deliver(test::keyPressed(Keyboard::A)); // auto-repeat or a new press: still the same entry
    EXPECT_FALSE(Input::wasKeyPressed(Keyboard::A));
    // A release seen with focus removes the stale entry, and the press after it counts again.
    deliver(test::keyReleased(Keyboard::A));
    deliver(test::keyPressed(Keyboard::A));
    EXPECT_TRUE(Input::wasKeyPressed(Keyboard::A));
}

TEST_F(InputTest, ClearLetsARepeatingKeyReportAgainButNotAHeldButton)
{
    deliver(test::keyPressed(Keyboard::W));
    deliver(test::buttonPressed(Mouse::Right));
    EXPECT_TRUE(Input::wasKeyPressed(Keyboard::W));
    EXPECT_TRUE(Input::wasMouseButtonPressed(Mouse::Right));

    // Drops the entries together with their mark of having been read. A held key then reports
    // again through its auto-repeat; a mouse button sends no repeats, so it stays silent until it
    // is pressed anew.
    Input::clear();
    EXPECT_TRUE(Input::keys.empty());
    EXPECT_TRUE(Input::mouseButtons.empty());

    deliver(test::keyPressed(Keyboard::W)); // the keyboard keeps repeating the held key
    EXPECT_TRUE(Input::wasKeyPressed(Keyboard::W));
    EXPECT_FALSE(Input::wasMouseButtonPressed(Mouse::Right));
}

TEST_F(InputTest, HeldQueriesReadTheDevicesOnlyWhileActive)
{
    devices.keysDown = {Keyboard::LShift};
    devices.buttonsDown = {Mouse::Left};
    EXPECT_TRUE(Input::isKeyHeld(Keyboard::LShift));
    EXPECT_FALSE(Input::isKeyHeld(Keyboard::RShift));
    EXPECT_TRUE(Input::isMouseButtonHeld(Mouse::Left));
    EXPECT_TRUE(Input::keys.empty()) << "held state does not come from the maps";

    // The devices still have both down; the lack of focus alone turns the answers to false.
    devices.focused = false;
    EXPECT_FALSE(Input::isKeyHeld(Keyboard::LShift));
    EXPECT_FALSE(Input::isMouseButtonHeld(Mouse::Left));
}

TEST_F(InputTest, OtherEventsAreIgnored)
{
    sf::Event moved{};
    moved.type = sf::Event::MouseMoved;
    deliver(moved);
    deliver(test::closed());
    EXPECT_TRUE(Input::keys.empty());
    EXPECT_TRUE(Input::mouseButtons.empty());
}

namespace
{
// What the player does with the key (or button) before a frame.
enum class Act
{
    Nothing,
    Tap,    // pressed and released within the frame
    Press,  // pressed and held
    Repeat, // the keyboard's auto-repeat while held
    Release
};

// Where the game asks whether the key was pressed during a frame.
enum class Ask
{
    Never,
    InSteps,
    WhileDrawing // the menus take their clicks while drawing
};

struct ScriptedFrame
{
    Act act;
    // Update steps that the frame is to run; 0 makes a frame that takes events without updating
    // the scene.
    int steps;
    Ask ask;
};

struct PressCase
{
    const char* name;
    std::vector<ScriptedFrame> frames;
    /// Presses reported in each frame.
    std::vector<int> reports;
};

// Lets GoogleTest name the script in its messages instead of dumping the bytes of the struct.
void PrintTo(const PressCase& script, std::ostream* out)
{
    *out << script.name;
}

// A scene that asks for the key or button where the frame's script says.
class AskingScene : public kb::Scene
{
public:
    explicit AskingScene(bool mouse) : m_mouse(mouse) {}

    void load() override {}
    void unload() override {}
    void handleEvent(const sf::Event&) override {}
    void update() override { answer(Ask::InSteps); }
    void draw() override { answer(Ask::WhileDrawing); }

    // Set by play before each frame, together with a count put back to 0.
    Ask ask = Ask::Never;
    int reports = 0;

private:
    // Both update and draw come through here, and the script's choice decides which of them asks.
    // In a frame of two steps update asks twice, so a press that was not used up would be counted
    // twice.
    void answer(Ask where)
    {
        if (ask != where)
            return;
        if (m_mouse ? Input::wasMouseButtonPressed(Mouse::Right) : Input::wasKeyPressed(Keyboard::E))
            ++reports;
    }

    bool m_mouse;
};

class InputFrameTest : public ::testing::TestWithParam<PressCase>
{
protected:
    InputFrameTest()
    {
        // The frames take events from the window and draw to it, so it must exist before play
        // runs.
        kb::Window::create(4, sf::VideoMode(320, 180), "test", 0, 1920);
        // Static, so another test could have left it set.
        kb::SceneManager::overlayActive = false;
    }

    ~InputFrameTest() override
    {
        kb::SceneManager::destroyScenes();
        kb::Window::destroy();
        Input::clear();
    }

    // Plays the script through the main loop's frames; returns the presses reported in each frame.
    std::vector<int> play(bool mouse)
    {
        // The same fixture plays the script twice, for the key and for the button, and the second
        // round must not find entries of the first.
        Input::clear();
        auto* scene = new AskingScene(mouse);
        // The scene manager takes over the scene, and destroyScenes ends it. The pointer kept here
        // is used only while the scene is the current one.
        kb::SceneManager::setScene(scene);
        std::vector<int> reports;
        for (const ScriptedFrame& frame : GetParam().frames)
        {
            // The events have to be queued before the frame, which takes them from the devices at
            // its start.
            act(frame.act, mouse);
            scene->ask = frame.ask;
            scene->reports = 0;
            // A little over whole steps, so that the loop runs exactly that many.
            test::ManualTime::advanceSeconds(
                frame.steps > 0 ? frame.steps * kb::SceneManager::timeStep + 0.0003f : 0.f);
            // With 0 steps the clock has not moved, so this frame runs no update and an unread
            // press must live through it.
            manager.frame();
            reports.push_back(scene->reports);
        }
        return reports;
    }

    // Queues the events and then brings the held state in line with them. A tap queues both a
    // press and a release; a repeat looks just like a press, as it does from a real keyboard.
    void act(Act act, bool mouse)
    {
        const bool down = act == Act::Press || act == Act::Repeat;
        if (act == Act::Tap || down)
            devices.queue(mouse ? test::buttonPressed(Mouse::Right) : test::keyPressed(Keyboard::E));
        if (act == Act::Tap || act == Act::Release)
            devices.queue(mouse ? test::buttonReleased(Mouse::Right) : test::keyReleased(Keyboard::E));
        // A tap ends with the key up as it was before, and Nothing leaves a held key held, so the
        // device sets stay as they are.
        if (act == Act::Nothing || act == Act::Tap)
            return;
        // Emptied for Release as well, which then adds nothing and so leaves the key up.
        devices.keysDown.clear();
        devices.buttonsDown.clear();
        if (down && mouse)
            devices.buttonsDown.insert(Mouse::Right);
        else if (down)
            devices.keysDown.insert(Keyboard::E);
    }

    test::ManualTime time;
    test::ScriptedDevices devices;
    kb::SceneManager manager;
};
} // namespace

// A press reaches the steps and the drawing of the first frame that runs a step after it, and no later:
// a tap made while the game could not use it must not act seconds afterwards.
TEST_P(InputFrameTest, APressIsReportedOnlyInTheFrameThatFollowsIt)
{
    // Keys and mouse buttons have separate maps but must follow the same rule, so each script is
    // run for both.
    for (const bool mouse : {false, true})
    {
        SCOPED_TRACE(mouse ? "right button" : "key E");
        EXPECT_EQ(play(mouse), GetParam().reports);
        const bool held = mouse ? Input::isMouseButtonHeld(Mouse::Right) : Input::isKeyHeld(Keyboard::E);
        // A round fills only one of the two sets, so either being filled means that this key or
        // button is down. A script that ends with a repeat leaves it held; one that ends with a
        // tap does not.
        EXPECT_EQ(held, !devices.keysDown.empty() || !devices.buttonsDown.empty())
            << "the held query follows the device";
        // Scripts may end with the key still down, which would spoil the expectation of the second
        // round.
        devices.events.clear();
        devices.keysDown.clear();
        devices.buttonsDown.clear();
    }
}

// A press lasts until a frame has run a step, read or not. In FramesWithoutAStepKeepTheTap the
// first two frames run none, so the tap is still there in the third: 0, 0, 1, 0. In
// TapNotReadInTheNextStepIsGone the first frame runs a step that does not ask, so the second finds
// nothing. A held key is no exception: its repeats do not bring an expired press back, and only a
// release followed by a new press counts again. The names become parts of test names, so they may
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Scripts, InputFrameTest,
    ::testing::Values(
        PressCase{
            "TapReadInTheNextStep", {{Act::Tap, 1, Ask::InSteps}, {Act::Nothing, 1, Ask::InSteps}}, {1, 0}},
        PressCase{"TapNotReadInTheNextStepIsGone",
                  {{Act::Tap, 1, Ask::Never}, {Act::Nothing, 1, Ask::InSteps}},
                  {0, 0}},
        PressCase{"FramesWithoutAStepKeepTheTap",
                  {{Act::Tap, 0, Ask::Never},
                   {Act::Nothing, 0, Ask::Never},
                   {Act::Nothing, 1, Ask::InSteps},
                   {Act::Nothing, 1, Ask::InSteps}},
                  {0, 0, 1, 0}},
        PressCase{"TapReadWhileDrawingAfterTheStep",
                  {{Act::Tap, 1, Ask::WhileDrawing}, {Act::Nothing, 1, Ask::WhileDrawing}},
                  {1, 0}},
        PressCase{"TapReadInTheFirstOfTwoSteps", {{Act::Tap, 2, Ask::InSteps}}, {1}},
        PressCase{"ALaterTapCountsAfterAnUnreadOne",
                  {{Act::Tap, 1, Ask::Never}, {Act::Tap, 1, Ask::InSteps}},
                  {0, 1}},
        PressCase{
            "HeldPressReadInItsStepIsReportedOnce",
            {{Act::Press, 1, Ask::InSteps}, {Act::Repeat, 1, Ask::InSteps}, {Act::Nothing, 1, Ask::InSteps}},
            {1, 0, 0}},
        PressCase{
            "HeldPressNotReadInItsStepIsNotReportedLater",
            {{Act::Press, 1, Ask::Never}, {Act::Repeat, 1, Ask::InSteps}, {Act::Release, 1, Ask::InSteps}},
            {0, 0, 0}},
        PressCase{"HeldPressKeptThroughFramesWithoutAStep",
                  {{Act::Press, 0, Ask::Never}, {Act::Repeat, 1, Ask::InSteps}},
                  {0, 1}},
        PressCase{"PressAfterAnUnreadHoldCountsAgain",
                  {{Act::Press, 1, Ask::Never}, {Act::Release, 1, Ask::Never}, {Act::Press, 1, Ask::InSteps}},
                  {0, 0, 1}}),
    [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });
