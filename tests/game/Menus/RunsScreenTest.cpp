#include "support/GameHarness.hpp"

#include "Menus/MenuScene.hpp"
#include "Menus/RunsLayout.hpp"
#include "Replay/ReplayShelf.hpp"
#include "Scene/GameScene.hpp"

#include <kobal/System/Gamepad.hpp>
#include <kobal/System/SceneManager.hpp>

#include <filesystem>
#include <string>

using kb::SceneManager;
using Key = sf::Keyboard::Key;
namespace fs = std::filesystem;

namespace
{
// The Xbox-style numbering of data/controllers.kbl under the Linux driver.
constexpr unsigned ButtonA = 0, ButtonB = 1, ButtonX = 2;

/// Three runs played and kept, and, oldest of all, a replay cut short by a full disk.
class RunsScreenTest : public test::GameHarness
{
protected:
    RunsScreenTest()
    {
        frames(2);
        for (int played = 0; played < 3; ++played)
        {
            game().startGame();
            run(1.5f);
            game().returnToMenu();
            frames(2);
        }
        const std::string whole = test::readText(game().shelf().lastPath());
        damaged =
            (fs::u8path(game().shelf().lastPath()).parent_path() / "run-2020-01-01-000000.replay").string();
        test::writeText(damaged, whole.substr(0, whole.size() / 2));
    }

    void tap(Key key) { tapKey(key); }
    /// Walks the highlight down to `element`, the first press showing it.
    void focusOn(int element)
    {
        for (int guard = 0; guard < 16 && menu().focus() != element; ++guard)
            tap(Key::Down);
        ASSERT_EQ(menu().focus(), element);
    }
    void waitForScreen() { steps(30); }
    const RunsScreen& runs() const { return menu().runs(); }
    std::size_t listed() const { return runs().list().size(); }
    bool exists(const std::string& path) const { return fs::exists(fs::u8path(path)); }

    std::string damaged;
};

// The whole screen with the keys alone: open it, refuse the damaged run, watch one and come back to it,
// keep a run through both ways of saying no, delete two, and go back.
TEST_F(RunsScreenTest, TheKeysOpenWatchDeleteAndLeave)
{
    focusOn(1);
    tap(Key::Return);
    ASSERT_EQ(menu().submenu(), MenuScene::Submenu::Runs);
    waitForScreen();
    ASSERT_EQ(listed(), 4u);
    EXPECT_EQ(menu().focus(), 0) << "the newest run first";
    const RunList::Line bad = runs().list().line(3);
    EXPECT_TRUE(bad.greyed);
    EXPECT_NE(bad.note.find("cut short"), std::string::npos) << bad.note;

    focusOn(3);
    tap(Key::Return);
    EXPECT_FALSE(game().isPlaying()) << "a damaged replay is not watched";
    EXPECT_FALSE(runs().refusal().empty());
    EXPECT_EQ(menu().submenu(), MenuScene::Submenu::Runs);

    tap(Key::W);
    tap(Key::W);
    ASSERT_EQ(menu().focus(), 1);
    const std::string watched = runs().list().highlightedPath();
    tap(Key::Space);
    ASSERT_TRUE(game().watchingReplay());
    EXPECT_FALSE(SceneManager::overlayActive);
    run(0.5f);
    tap(Key::Escape); // the viewer's own way out
    EXPECT_FALSE(game().isPlaying());
    EXPECT_TRUE(SceneManager::overlayActive);
    EXPECT_EQ(menu().submenu(), MenuScene::Submenu::Runs);
    EXPECT_EQ(runs().list().highlightedPath(), watched);

    tap(Key::Return);
    ASSERT_TRUE(game().watchingReplay());
    for (int guard = 0; guard < 600 && game().isPlaying(); ++guard)
        step();
    EXPECT_FALSE(game().isPlaying()) << "the replay ran out";
    EXPECT_EQ(game().playback().firstDifferentSecond(), 0);
    EXPECT_EQ(menu().submenu(), MenuScene::Submenu::Runs) << "its end comes back here too";
    EXPECT_EQ(menu().focus(), 1);

    tap(Key::Delete);
    ASSERT_TRUE(runs().confirming());
    EXPECT_FALSE(runs().confirmOnYes());
    tap(Key::Return); // "No"
    EXPECT_FALSE(runs().confirming());
    tap(Key::BackSpace);
    ASSERT_TRUE(runs().confirming());
    tap(Key::Escape);
    EXPECT_FALSE(runs().confirming());
    EXPECT_EQ(menu().submenu(), MenuScene::Submenu::Runs) << "Escape only took the question back";
    EXPECT_TRUE(exists(watched));
    EXPECT_EQ(listed(), 4u);

    tap(Key::Delete);
    tap(Key::Left);
    EXPECT_TRUE(runs().confirmOnYes());
    tap(Key::Return);
    EXPECT_FALSE(exists(watched));
    EXPECT_EQ(listed(), 3u);
    EXPECT_EQ(menu().focus(), 1) << "on the line after the deleted one";

    focusOn(2);
    tap(Key::Delete);
    tap(Key::Tab);
    tap(Key::Return);
    EXPECT_FALSE(exists(damaged)) << "a damaged replay can be deleted";
    EXPECT_EQ(listed(), 2u);

    tap(Key::Escape);
    EXPECT_EQ(menu().submenu(), MenuScene::Submenu::Main);
    EXPECT_TRUE(SceneManager::running);
}

// The mouse: a line lights under it and a click watches it; the Delete button asks, Yes deletes.
TEST_F(RunsScreenTest, TheMouseWatchesAndDeletes)
{
    clickAt(mainItemPoint("Runs"));
    ASSERT_EQ(menu().submenu(), MenuScene::Submenu::Runs);
    waitForScreen();
    frames(2);
    const RunsLayout layout = runs().layout();
    const auto centre = [](const sf::FloatRect& r)
    { return sf::Vector2f(r.left + r.width / 2.f, r.top + r.height / 2.f); };
    moveMouse(centre(layout.line(2)));
    frame();
    EXPECT_EQ(runs().list().highlight(), 2u);
    const std::string third = runs().list().highlightedPath();
    moveMouse(layout.button(RunsLayout::DeleteButton));
    frame();
    clickAt(layout.button(RunsLayout::DeleteButton));
    ASSERT_TRUE(runs().confirming());
    clickAt(layout.confirmAnswer(true));
    EXPECT_FALSE(runs().confirming());
    EXPECT_FALSE(exists(third));

    clickAt(centre(layout.line(0)));
    EXPECT_TRUE(game().watchingReplay());
}

// The pad: down walks, West asks to delete, the D-pad reaches Yes, South deletes; South watches, East backs
// out.
TEST_F(RunsScreenTest, ThePadWatchesDeletesAndBacksOut)
{
    kb::Gamepad::loadLayouts("data/controllers.kbl", "linux");
    devices.connectPad(0);
    frame();
    const auto press = [this](unsigned button)
    {
        devices.pressPadButton(0, button);
        frame();
        devices.releasePadButton(0, button);
        frame();
    };
    const auto dpad = [this](sf::Joystick::Axis axis, float direction)
    {
        devices.movePadAxis(0, axis, 100.f * direction);
        frame();
        devices.movePadAxis(0, axis, 0.f);
        frame();
    };
    for (int guard = 0; guard < 8 && menu().focus() != 1; ++guard)
        dpad(sf::Joystick::PovY, 1.f);
    press(ButtonA);
    ASSERT_EQ(menu().submenu(), MenuScene::Submenu::Runs);
    waitForScreen();
    dpad(sf::Joystick::PovY, 1.f);
    ASSERT_EQ(menu().focus(), 1);
    const std::string second = runs().list().highlightedPath();
    press(ButtonX);
    ASSERT_TRUE(runs().confirming());
    dpad(sf::Joystick::PovX, -1.f);
    press(ButtonA);
    EXPECT_FALSE(exists(second));

    press(ButtonA);
    EXPECT_TRUE(game().watchingReplay());
    press(ButtonB); // the viewer's way out on a pad
    EXPECT_FALSE(game().isPlaying());
    ASSERT_EQ(menu().submenu(), MenuScene::Submenu::Runs);
    press(ButtonB);
    EXPECT_EQ(menu().submenu(), MenuScene::Submenu::Main);
}

// A run whose file went since the list was read (deleted beside the game) is refused, greyed with why.
TEST_F(RunsScreenTest, ARunWhoseFileWentIsGreyedWithTheReasonWhenChosen)
{
    focusOn(1);
    tap(Key::Return);
    waitForScreen();
    ASSERT_EQ(menu().focus(), 0);
    const std::string newest = runs().list().highlightedPath();
    fs::remove(fs::u8path(newest));
    tap(Key::Return);
    EXPECT_FALSE(game().isPlaying());
    EXPECT_NE(runs().refusal().find("does not exist"), std::string::npos) << runs().refusal();
    EXPECT_TRUE(runs().list().line(0).greyed);
    EXPECT_FALSE(runs().list().watchable());
    tap(Key::Down);
    EXPECT_TRUE(runs().refusal().empty()) << "the reason goes with the highlight";
}
} // namespace
