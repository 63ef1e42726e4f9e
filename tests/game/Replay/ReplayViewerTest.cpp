/*
 * Feeds key presses to the replay viewer without a window and checks the speed, the status line
 * and what it asks of its caller. The keys of a case act one after another on the same viewer, so
 * a later key meets the speed and the pause left by the earlier ones.
 */
#include "Replay/ReplayViewer.hpp"

#include <gtest/gtest.h>

#include <initializer_list>

namespace
{
sf::Event keyPress(sf::Keyboard::Key key)
{
    sf::Event event{};
    event.type = sf::Event::KeyPressed;
    event.key.code = key;
    return event;
}

// The speed is the one the viewer reports after the last key, which is 0 while paused whatever was
// chosen.
struct Watching
{
    const char* what;
    std::initializer_list<sf::Keyboard::Key> keys;
    float speed;
    const char* status;
};

// The keys shown on the bar do what it says, from a replay that starts at 1x.
TEST(ReplayViewerTest, TheKeysPauseAndChooseTheSpeed)
{
    using K = sf::Keyboard;
    // Speeds go 1, 2, 4 and stop at both ends, so Right from 4 stays at 4. A pause keeps the
    // chosen speed: Num4, Space, Space is back at 4.
    const Watching cases[] = {
        {"nothing pressed", {}, 1.f, "REPLAY   1\xc3\x97   1:05 / 12:00"},
        {"four", {K::Num4}, 4.f, "REPLAY   4\xc3\x97   1:05 / 12:00"},
        {"two on the keypad", {K::Numpad2}, 2.f, "REPLAY   2\xc3\x97   1:05 / 12:00"},
        {"paused", {K::Num2, K::Space}, 0.f, "REPLAY   Paused   1:05 / 12:00"},
        {"a speed chosen while paused", {K::Space, K::Num4}, 0.f, "REPLAY   Paused   1:05 / 12:00"},
        {"paused and going on", {K::Num4, K::Space, K::Space}, 4.f, "REPLAY   4\xc3\x97   1:05 / 12:00"},
        {"faster, twice", {K::Right, K::Right}, 4.f, "REPLAY   4\xc3\x97   1:05 / 12:00"},
        {"faster than the fastest", {K::Num4, K::Right}, 4.f, "REPLAY   4\xc3\x97   1:05 / 12:00"},
        {"slower than the slowest", {K::Left}, 1.f, "REPLAY   1\xc3\x97   1:05 / 12:00"},
        {"slower from four", {K::Num4, K::Left}, 2.f, "REPLAY   2\xc3\x97   1:05 / 12:00"},
        {"other keys", {K::A, K::Num3, K::Enter}, 1.f, "REPLAY   1\xc3\x97   1:05 / 12:00"},
    };
    for (const Watching& c : cases)
    {
        SCOPED_TRACE(c.what);
        ReplayViewer viewer;
        viewer.reset();
        for (sf::Keyboard::Key key : c.keys)
            EXPECT_EQ(viewer.handleEvent(keyPress(key)), ReplayViewer::Request::None);
        EXPECT_EQ(viewer.speed(), c.speed);
        // 65 and 720 are seconds: 1:05 out of 12:00.
        EXPECT_EQ(viewer.statusLine(65, 720), c.status);
    }
}

TEST(ReplayViewerTest, EscapeLeavesAndEveryReplayStartsAtOneTimesPlaying)
{
    ReplayViewer viewer;
    viewer.handleEvent(keyPress(sf::Keyboard::Num4));
    viewer.handleEvent(keyPress(sf::Keyboard::Space));
    EXPECT_EQ(viewer.handleEvent(keyPress(sf::Keyboard::Escape)), ReplayViewer::Request::Leave);
    sf::Event released = keyPress(sf::Keyboard::Escape);
    released.type = sf::Event::KeyReleased;
    EXPECT_EQ(viewer.handleEvent(released), ReplayViewer::Request::None) << "a press leaves, not a release";

    // The keys above chose 4x and paused, so reset() has both to undo.
    viewer.reset();
    EXPECT_FALSE(viewer.paused());
    EXPECT_EQ(viewer.speed(), 1.f);
}
} // namespace
