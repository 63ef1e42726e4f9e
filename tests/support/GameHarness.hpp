#pragma once

#include "support/FixedVideoModes.hpp"
#include "support/LiveEntities.hpp"
#include "support/ManualTime.hpp"
#include "support/Reports.hpp"
#include "support/ScriptedDevices.hpp"
#include "support/TempFolder.hpp"

#include <kobal/Game/World.hpp>
#include <kobal/System/SceneManager.hpp>

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

class GameScene;
class MenuScene;
class PlayerEntity;

namespace test
{
/// The game's window in a harness.
struct HarnessWindow
{
    /// In pixels; it must fit on the virtual display.
    sf::Vector2u size{1280, 720};
    /// With the game's own antialiasing. Without it a frame costs the software renderer of the virtual
    /// display less than half the time, for tests that draw thousands of frames and look at none.
    bool antialiased = true;
};

/// The whole game, headless but real: the Game's scenes, the World and its physics on a window of the
/// virtual display (1280 x 720 unless the test asks for another size), the manual clock at 1/60 s per
/// step, scripted keys, mouse and focus, the settings in a temporary folder and a fixed random seed after
/// the level is built.
class GameHarness : public ::testing::Test
{
protected:
    static constexpr float StepSeconds = 1.f / 60.f;

    /// `settingsFile`: the text of the settings file the game starts with; empty starts without one.
    explicit GameHarness(const std::string& settingsFile = "", const HarnessWindow& window = {});
    ~GameHarness() override;

    /// One simulation step (events, scene, menu, World), without drawing, as a frame of the loop: presses
    /// nobody read in it are forgotten afterwards. Steps advance the clock by whole microseconds that add
    /// up to exactly one second every 60 steps.
    void step();
    /// The manual clock's time since the harness started.
    sf::Time now() const { return m_now; }
    void steps(int count);
    /// Steps until `seconds` of game time have passed (rounded to whole steps).
    void run(float seconds);
    /// One step and one drawn frame: the menus handle the mouse while drawing.
    void frame();
    void frames(int count);

    /// A key pressed in one frame and released in the next; `alt`: with Alt held, which the press event
    /// reports in its alt flag (Alt+Enter).
    void tapKey(sf::Keyboard::Key key, bool alt = false);
    /// The mouse moved to `point` (window pixels) and a button clicked there: pressed in one frame,
    /// released in the next.
    void clickAt(sf::Vector2f point, sf::Mouse::Button button = sf::Mouse::Left);
    /// The first half of a click: the mouse moved to `point` and the button pressed, in one frame.
    void pressAt(sf::Vector2f point, sf::Mouse::Button button = sf::Mouse::Left);
    /// The second half: the button released, in one frame.
    void release(sf::Mouse::Button button = sf::Mouse::Left);
    void moveMouse(sf::Vector2f point);
    /// The window pixel that shows `world` (play-field pixels) through the camera as it stands.
    static sf::Vector2f windowPointOf(sf::Vector2f world);
    void holdButton(sf::Mouse::Button button);
    void releaseButton(sf::Mouse::Button button);
    /// The game window loses or regains the focus.
    void setFocus(bool focused);

    GameScene& game() const;
    MenuScene& menu() const;
    PlayerEntity& player() const;

    /// Live entities of kind T.
    template <typename T>
    std::size_t countOf() const
    {
        return liveCount<T>();
    }

    /// Points on the menu's items, where a player would click them; the settings screen fully shown. A
    /// settings row is clicked on its page (showSettingsPage()).
    sf::Vector2f mainItemPoint(int item) const;
    sf::Vector2f settingsTabPoint(int page) const;
    /// The main (or pause) menu's item called `label`, wherever the menu shown puts it.
    sf::Vector2f mainItemPoint(const std::string& label) const;
    /// Where the item called `label` stands in the main (or pause) menu shown, for the keys and the pad.
    int mainItemIndex(const std::string& label) const;
    sf::Vector2f settingsValuePoint(int row) const;
    /// On the bar of settings row `row` (a volume or the screen shake), `fraction` of the way along it.
    sf::Vector2f settingsBarPoint(int row, float fraction) const;
    sf::Vector2f settingsButtonPoint(bool apply) const;
    /// Clicks the tab of settings page `page` (a MenuLayout::SettingsPage) on the open settings screen.
    void showSettingsPage(int page);
    /// The middle of a menu text drawn with `sizeFactor` and `alignX` at `anchor`.
    sf::Vector2f textCentre(const std::string& text, float sizeFactor, float alignX,
                            sf::Vector2f anchor) const;

    ManualTime time;
    ScriptedDevices devices;
    TempFolder folder;
    FixedVideoModes videoModes;
    Reports reports;
    kb::SceneManager manager;

private:
    void advance(sf::Time time);
    sf::Time nextStepLength();
    void runFrame(sf::Time length, bool draw);

    sf::Time m_now;
    long long m_steps = 0;
};
} // namespace test
