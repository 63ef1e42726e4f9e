#include "support/ScriptedDevices.hpp"

#include <kobal/System/Camera.hpp>
#include <kobal/System/Input.hpp>

#include <gtest/gtest.h>

using kb::Input;
using sf::Keyboard;
using sf::Mouse;

namespace
{
class InputTest : public ::testing::Test
{
protected:
    ~InputTest() override { Input::clear(); }

    void deliver(const sf::Event& event) { Input::handleEvent(event); }

    test::ScriptedDevices devices;
};
} // namespace

TEST_F(InputTest, AutoRepeatReportsOnePressForTheWholeHold)
{
    deliver(test::keyPressed(Keyboard::Space));
    EXPECT_TRUE(Input::wasKeyPressed(Keyboard::Space));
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
    EXPECT_TRUE(Input::mouseButtons.empty());
    EXPECT_TRUE(Input::wasKeyPressed(Keyboard::Escape));
    EXPECT_TRUE(Input::keys.empty());

    // Pressed again before the first tap was read: still one report for the press that is down.
    deliver(test::keyPressed(Keyboard::E));
    deliver(test::keyReleased(Keyboard::E));
    deliver(test::keyPressed(Keyboard::E));
    EXPECT_TRUE(Input::wasKeyPressed(Keyboard::E));
    EXPECT_FALSE(Input::wasKeyPressed(Keyboard::E));
    EXPECT_EQ(Input::keys.count(Keyboard::E), 1u) << "still held";
}

TEST_F(InputTest, APressIsConsumedByTheFirstQuery)
{
    deliver(test::keyPressed(Keyboard::E));
    deliver(test::buttonPressed(Mouse::Left));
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
    deliver(test::keyReleased(Keyboard::A));
    EXPECT_FALSE(Input::wasKeyPressed(Keyboard::A));
    EXPECT_TRUE(Input::keys.empty());
}

TEST_F(InputTest, ReleaseInAnotherProgramKeepsTheKeyWithoutReportingItAgain)
{
    deliver(test::keyPressed(Keyboard::A));
    EXPECT_TRUE(Input::wasKeyPressed(Keyboard::A));
    devices.focused = false;
    deliver(test::keyReleased(Keyboard::A));
    devices.focused = true;

    EXPECT_EQ(Input::keys.count(Keyboard::A), 1u);
    deliver(test::keyPressed(Keyboard::A)); // auto-repeat or a new press: still the same entry
    EXPECT_FALSE(Input::wasKeyPressed(Keyboard::A));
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
