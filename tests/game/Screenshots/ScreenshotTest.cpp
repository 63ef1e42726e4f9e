// F12 keeps the frame the player sees, from every screen, as a PNG beside the settings; the line that says
// so is never in the picture, and nothing of it reaches the game.
#include "Menus/MenuScene.hpp"
#include "Player/PlayerEntity.hpp"
#include "Scene/GameScene.hpp"
#include "Screenshots/ScreenshotName.hpp"
#include "support/ActionStreams.hpp"
#include "support/GameHarness.hpp"
#include "support/Process.hpp"

#include <kobal/System/SceneManager.hpp>
#include <kobal/System/Window.hpp>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
/// 20:15:30 on 4 January 2027, for every press.
std::tm fixedTime()
{
    std::tm when{};
    when.tm_year = 2027 - 1900;
    when.tm_mon = 0;
    when.tm_mday = 4;
    when.tm_hour = 20;
    when.tm_min = 15;
    when.tm_sec = 30;
    return when;
}

const char* const FixedStamp = "orvane-2027-01-04-201530";

/// The whole game in a small window without antialiasing: each test draws hundreds of frames.
class ScreenshotTest : public test::GameHarness
{
protected:
    ScreenshotTest() : GameHarness("", test::HarnessWindow{{640, 360}, false})
    {
        game().screenshots().setCalendar(fixedTime);
        frames(2);
    }

    Screenshots& shots() const { return game().screenshots(); }
    fs::path shotFolder() const { return folder.path() / "screenshots"; }

    /// The names in the screenshots folder, sorted; none when there is no folder.
    std::vector<std::string> shotNames() const
    {
        std::vector<std::string> names;
        std::error_code error;
        for (fs::directory_iterator entry(shotFolder(), error), end; !error && entry != end;
             entry.increment(error))
            names.push_back(entry->path().filename().u8string());
        std::sort(names.begin(), names.end());
        return names;
    }

    /// F12 tapped, its picture written, and the frame after it drawn, which tells of it.
    void takeScreenshot()
    {
        tapKey(sf::Keyboard::F12);
        shots().writer().waitUntilIdle();
        frame();
    }

    void startGame()
    {
        clickAt(mainItemPoint(0));
        ASSERT_TRUE(game().isPlaying());
        run(2.f);
    }

    /// What the window shows once the frame is composed, before it is displayed.
    static sf::Image windowPicture()
    {
        sf::Texture copy;
        copy.create(kb::Window::size().x, kb::Window::size().y);
        copy.update(*kb::Window::m_window);
        return copy.copyToImage();
    }
};

bool sameColour(sf::Color a, sf::Color b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

class ScreenshotPlaceTest;

struct Place
{
    const char* name;
    std::function<void(ScreenshotPlaceTest&)> reach;
    /// Whether a game is under way there, which the screenshots must leave going.
    bool playing;
};

void PrintTo(const Place& place, std::ostream* out)
{
    *out << place.name;
}

class ScreenshotPlaceTest : public ScreenshotTest, public ::testing::WithParamInterface<Place>
{
public:
    using GameHarness::clickAt;
    using GameHarness::frames;
    using GameHarness::game;
    using GameHarness::mainItemPoint;
    using GameHarness::menu;
    using GameHarness::player;
    using GameHarness::run;
    using GameHarness::tapKey;
    using ScreenshotTest::startGame;
};
} // namespace

// The second of two screenshots is taken while the first one's line shows: the window then holds the line
// and the cursor over the picture, and the picture is the window without them.
TEST_P(ScreenshotPlaceTest, F12KeepsTheComposedFrameWithoutItsLine)
{
    GetParam().reach(*this);
    if (HasFatalFailure())
        return;
    const bool paused = kb::SceneManager::paused;
    takeScreenshot();
    ASSERT_EQ(shotNames(), (std::vector<std::string>{std::string(FixedStamp) + ".png"}));
    EXPECT_EQ(shots().notice().text(), "Screenshot saved: " + std::string(FixedStamp) + ".png");
    EXPECT_FLOAT_EQ(shots().notice().opacity(), 1.f);

    devices.pressKey(sf::Keyboard::F12);
    step();
    manager.composeFrame();
    const sf::Image shown = windowPicture();
    sf::FloatRect line = shots().notice().drawnBounds();
    ASSERT_GT(line.width, 0.f) << "the first screenshot's line shows";
    line = {line.left - 4.f, line.top - 4.f, line.width + 8.f, line.height + 8.f}; // and its shadow
    const sf::FloatRect cursor(sf::Vector2f(devices.mouse) - sf::Vector2f(32.f, 32.f), {64.f, 64.f});
    devices.releaseKey(sf::Keyboard::F12);
    frame();
    shots().writer().waitUntilIdle();
    frame();

    const std::string second = std::string(FixedStamp) + "-2.png";
    ASSERT_EQ(shotNames().size(), 2u);
    sf::Image picture;
    ASSERT_TRUE(picture.loadFromFile((shotFolder() / second).string()));
    ASSERT_EQ(picture.getSize(), kb::Window::size());
    int differentOutside = 0, differentInLine = 0, inLine = 0;
    for (unsigned y = 0; y < shown.getSize().y; ++y)
        for (unsigned x = 0; x < shown.getSize().x; ++x)
        {
            const sf::Vector2f point(static_cast<float>(x), static_cast<float>(y));
            const bool same = sameColour(picture.getPixel(x, y), shown.getPixel(x, y));
            if (line.contains(point))
            {
                ++inLine;
                differentInLine += same ? 0 : 1;
            }
            else if (!cursor.contains(point))
                differentOutside += same ? 0 : 1;
        }
    EXPECT_EQ(differentOutside, 0) << "the picture is the frame the window shows";
    EXPECT_GT(differentInLine, inLine / 20) << "the line is drawn over the frame, not into the picture";

    EXPECT_EQ(game().isPlaying(), GetParam().playing);
    EXPECT_EQ(kb::SceneManager::paused, paused);
    if (game().watchingReplay())
    {
        EXPECT_EQ(game().playback().firstDifferentSecond(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenshotPlaceTest,
    ::testing::Values(Place{"MainMenu", [](ScreenshotPlaceTest& t) { t.frames(30); }, false},
                      Place{"Settings",
                            [](ScreenshotPlaceTest& t)
                            {
                                t.clickAt(t.mainItemPoint("Settings"));
                                t.frames(30);
                                ASSERT_EQ(t.menu().submenu(), MenuScene::Submenu::Settings);
                            },
                            false},
                      Place{"Controls",
                            [](ScreenshotPlaceTest& t)
                            {
                                t.menu().openControls();
                                t.frames(30);
                                ASSERT_EQ(t.menu().submenu(), MenuScene::Submenu::Controls);
                            },
                            false},
                      Place{"InPlay", [](ScreenshotPlaceTest& t) { t.startGame(); }, true},
                      Place{"Paused",
                            [](ScreenshotPlaceTest& t)
                            {
                                t.startGame();
                                t.tapKey(sf::Keyboard::Escape);
                                t.frames(20);
                                ASSERT_TRUE(kb::SceneManager::paused);
                            },
                            true},
                      Place{"GameOver",
                            [](ScreenshotPlaceTest& t)
                            {
                                t.startGame();
                                t.player().m_energy = 0.f;
                                t.frames(90);
                                ASSERT_TRUE(t.player().m_dead);
                            },
                            true},
                      Place{"WatchedReplay",
                            [](ScreenshotPlaceTest& t)
                            {
                                t.game().watchReplay(test::idleReplay(3000));
                                t.frames(30);
                            },
                            true}),
    [](const auto& info) { return std::string(info.param.name); });

// Pictures of one second take the next free name; a file that has a name already keeps it untouched.
TEST_F(ScreenshotTest, ShotsOfOneSecondGetTheNextFreeNameAndReplaceNothing)
{
    fs::create_directories(shotFolder());
    test::writeText((shotFolder() / (std::string(FixedStamp) + ".png")).string(), "the player's own file");
    tapKey(sf::Keyboard::F12);
    tapKey(sf::Keyboard::F12);
    shots().writer().waitUntilIdle();
    frame();

    const std::string stamp = FixedStamp;
    EXPECT_EQ(shotNames(), (std::vector<std::string>{stamp + "-2.png", stamp + "-3.png", stamp + ".png"}))
        << "no temporary is left either";
    EXPECT_EQ(test::readText((shotFolder() / (stamp + ".png")).string()), "the player's own file");
    EXPECT_EQ(shots().notice().text(), "Screenshot saved: " + stamp + "-3.png");
    for (const char* name : {"-2.png", "-3.png"})
    {
        sf::Image picture;
        EXPECT_TRUE(picture.loadFromFile((shotFolder() / (stamp + name)).string())) << name;
    }
}

// A held key's repeats make no more pictures, nor does its release; the next press does.
TEST_F(ScreenshotTest, OnePicturePerPress)
{
    devices.pressKey(sf::Keyboard::F12);
    frame();
    devices.queue(test::keyPressed(sf::Keyboard::F12)); // the system's repeats
    devices.queue(test::keyPressed(sf::Keyboard::F12));
    frames(2);
    devices.releaseKey(sf::Keyboard::F12);
    frame();
    shots().writer().waitUntilIdle();
    EXPECT_EQ(shotNames().size(), 1u);

    takeScreenshot();
    EXPECT_EQ(shotNames().size(), 2u);
}

struct FailureCase
{
    const char* name;
    /// Makes the screenshots folder fail as the case says; false when it cannot here.
    std::function<bool(const fs::path& folder)> spoil;
    /// Undoes it; the next picture is then saved.
    std::function<void(const fs::path& folder)> mend;
    const char* problem;
};

void PrintTo(const FailureCase& c, std::ostream* out)
{
    *out << c.name;
}

class ScreenshotFailureTest : public ScreenshotTest, public ::testing::WithParamInterface<FailureCase>
{
};

// The line and the log say why; the fight goes on, and the next screenshot is saved once the folder is
// sound again.
TEST_P(ScreenshotFailureTest, AScreenshotThatCannotBeSavedIsReportedAndTheGameGoesOn)
{
    const FailureCase& c = GetParam();
    if (!c.spoil(shotFolder()))
        GTEST_SKIP() << "this case cannot be made here";
    startGame();
    ::testing::internal::CaptureStdout();
    takeScreenshot();
    const std::string log = ::testing::internal::GetCapturedStdout();

    const std::string report = std::string("Screenshot not saved: ") + c.problem;
    EXPECT_EQ(shots().notice().text().rfind(report, 0), 0u) << shots().notice().text();
    EXPECT_NE(log.find(report), std::string::npos) << log;
    EXPECT_TRUE(reports.all().empty()) << "no dialog stops the game";
    const long long before = game().playedSteps();
    run(1.f);
    EXPECT_TRUE(game().isPlaying());
    EXPECT_EQ(game().playedSteps(), before + 60);

    c.mend(shotFolder());
    takeScreenshot();
    EXPECT_EQ(shots().notice().text(), "Screenshot saved: " + std::string(FixedStamp) + ".png");
}

INSTANTIATE_TEST_SUITE_P(Folders, ScreenshotFailureTest,
                         ::testing::Values(FailureCase{"AFileWhereTheFolderWouldBe",
                                                       [](const fs::path& folder)
                                                       {
                                                           test::writeText(folder.string(), "not a folder");
                                                           return true;
                                                       },
                                                       [](const fs::path& folder) { fs::remove(folder); },
                                                       "cannot make the folder"},
                                           // /dev/full answers every write as a full disk does: the picture's
                                           // temporary, linked there beforehand, takes the writes.
                                           FailureCase{"AFullDisk",
                                                       [](const fs::path& folder)
                                                       {
                                                           std::error_code error;
                                                           if (!fs::is_character_file("/dev/full", error))
                                                               return false;
                                                           fs::create_directories(folder);
                                                           const fs::path picture =
                                                               folder / (std::string(FixedStamp) + ".png");
                                                           fs::create_symlink(
                                                               "/dev/full",
                                                               picture.string() + ".tmp-" +
                                                                   std::to_string(test::processId()),
                                                               error);
                                                           return !error;
                                                       },
                                                       [](const fs::path&) {}, "the disk is full"}),
                         [](const auto& info) { return std::string(info.param.name); });
