// Screenshots change nothing in the game: a game flown with F12 pressed now and then records the same
// actions and passes through the same states as the same game flown without, and its replay, watched with
// more screenshots taken, plays back as it was recorded.
#include "Controls/Controls.hpp"
#include "Replay/ReplayFile.hpp"
#include "Scene/GameScene.hpp"
#include "support/GameHarness.hpp"

#include <kobal/System/SceneManager.hpp>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;
using Key = sf::Keyboard::Key;

namespace
{
/// Every 90th step F12 goes down, in a drawn frame, and up in the next.
constexpr int ShotEvery = 90;

/// The game in a small window of its own. The sessions live in the one test that compares their games,
/// one after the other, so this one is never run as a test of its own.
class Session : public test::GameHarness
{
public:
    /// The controls keep the last step's aim for a step that reads none, a new game's first among them: each
    /// session starts from the aim of no game before it.
    Session() : GameHarness("", {{640, 360}, false})
    {
        controls::beginStep(StepActions());
        frames(2);
    }

    using GameHarness::game;

    /// Twelve seconds of a scripted fight, retired; its replay.
    Replay fly(bool screenshots)
    {
        clickAt(mainItemPoint(0));
        if (!game().isPlaying())
            throw std::runtime_error("\"New game\" did not start a game");
        for (int n = 0; n < 12 * 60; ++n)
        {
            script(n);
            if (screenshots)
                pressF12(n);
            n % 3 == 0 ? frame() : step();
        }
        devices.releaseKey(Key::D);
        releaseButton(sf::Mouse::Left);
        tapKey(Key::Escape);
        clickAt(mainItemPoint(2)); // "Retire"
        Replay replay;
        std::string reason;
        if (!loadReplay(game().shelf().lastPath(), ReplayParts::All, replay, reason))
            throw std::runtime_error("the game left no replay: " + reason);
        game().screenshots().writer().waitUntilIdle();
        return replay;
    }

    /// Watches `replay` to its end, taking screenshots on the way.
    void watch(const Replay& replay)
    {
        game().watchReplay(replay);
        for (int n = 0; game().isPlaying(); ++n)
        {
            if (n > static_cast<int>(replay.header.steps) + 10)
                throw std::runtime_error("the replay did not end with its steps");
            pressF12(n);
            n % 3 == 0 ? frame() : step();
        }
        game().screenshots().writer().waitUntilIdle();
    }

    std::size_t screenshotCount() const
    {
        std::size_t count = 0;
        for (const auto& entry : fs::directory_iterator(folder.path() / "screenshots"))
            count += entry.path().extension() == ".png" ? 1 : 0;
        return count;
    }

private:
    void TestBody() override {}

    /// Thrust one way, then another, firing all the while.
    void script(int n)
    {
        if (n == 30)
        {
            devices.pressKey(Key::W);
            holdButton(sf::Mouse::Left);
            moveMouse({500.f, 100.f});
        }
        if (n == 240)
        {
            devices.releaseKey(Key::W);
            devices.pressKey(Key::D);
            moveMouse({100.f, 300.f});
        }
    }

    void pressF12(int n)
    {
        if (n % ShotEvery == ShotEvery / 2)
            devices.pressKey(Key::F12);
        else if (n % ShotEvery == ShotEvery / 2 + 1)
            devices.releaseKey(Key::F12);
    }
};
} // namespace

TEST(ScreenshotReplayTest, AGameWithScreenshotsPlaysAndReplaysAsOneWithout)
{
    Replay withShots, withoutShots;
    {
        Session session;
        withShots = session.fly(true);
        EXPECT_EQ(session.screenshotCount(), static_cast<std::size_t>(12 * 60 / ShotEvery));
    }
    {
        Session session;
        withoutShots = session.fly(false);
    }
    EXPECT_EQ(withShots.header.seed, withoutShots.header.seed);
    ASSERT_EQ(withShots.actions.size(), withoutShots.actions.size());
    for (std::size_t i = 0; i < withShots.actions.size(); ++i)
        if (withShots.actions[i] != withoutShots.actions[i])
        {
            ADD_FAILURE() << "F12 reached the recorded actions of step " << i;
            break;
        }
    EXPECT_EQ(withShots.digests, withoutShots.digests);
    ASSERT_GE(withShots.digests.size(), 12u);

    Session watcher;
    watcher.watch(withShots);
    EXPECT_GT(watcher.screenshotCount(), 0u);
    const ReplayPlayback& playback = watcher.game().playback();
    EXPECT_EQ(playback.played(), withShots.header.steps);
    EXPECT_EQ(playback.checkedDigests(), withShots.digests.size());
    EXPECT_EQ(playback.firstDifferentSecond(), 0u) << "the replay parts from the game";
}
