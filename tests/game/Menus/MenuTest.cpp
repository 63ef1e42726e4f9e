/*
 * Drives the menus with simulated mouse, keyboard and focus input, then checks the open screen,
 * the sounds and the settings. The fixtures start the harness from a settings text and run two
 * frames, after which a test acts on points asked from the menu's layout. Most settings tests
 * follow one path: open the settings, edit the pending copy, leave by Apply, Cancel or Escape, and
 * compare the pending values with the live ones in kb::Settings or with the saved file.
 * Parameterised fixtures run one body over a table of cases. The maker page tests need no harness
 * and work on the settings root alone.
 */
#include "support/GameHarness.hpp"
#include "support/TempFolder.hpp"

#include "Menus/MenuLayout.hpp"
#include "Menus/MenuScene.hpp"
#include "Scene/GameScene.hpp"

#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/Settings.hpp>
#include <kobal/System/Window.hpp>

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <json/json.h>

#include <sstream>
#include <string>

using kb::SceneManager;

namespace
{
// `window` is pasted in as raw JSON, so it has to be an array such as [1280, 720]. `extra` follows
// the volume object directly and must bring its own leading comma when it adds a key. Tests that
// expect 60 for music or 70 for sound rely on the volumes written here.
std::string settingsText(const char* window, unsigned fullscreen = 0, const char* extra = "")
{
    std::ostringstream text;
    text << "{ \"fullscreen\": " << fullscreen
         << ", \"resolution\": { \"full\": [1920, 1080], \"window\": " << window
         << " }, \"volume\": { \"music\": 60, \"sound\": 70 }" << extra << " }";
    return text.str();
}

class MenuTest : public test::GameHarness
{
protected:
    explicit MenuTest(const std::string& settings = settingsText("[1280, 720]")) : GameHarness(settings)
    {
        frames(2);
    }

    // Returns void because ASSERT_EQ needs that. A failed assertion leaves only this helper; the
    // calling test carries on after it.
    void openSettings()
    {
        clickAt(mainItemPoint("Settings"));
        frames(30); // the settings fade in
        ASSERT_EQ(menu().submenu(), MenuScene::Submenu::Settings);
    }

    // A stopped instance still counts until a frame has run, so a test that wants to count from
    // zero calls stopAll() and then frame() first.
    static std::size_t playing(const char* sound)
    {
        return kb::AssetManager::getSound(sound)->instanceCount();
    }

    // Reads the file from disk rather than kb::Settings in memory, so a test sees what Apply
    // really wrote.
    static Json::Value savedSettings()
    {
        std::istringstream text(test::readText(kb::Settings::fileName));
        Json::Value root;
        Json::parseFromStream(Json::CharReaderBuilder(), text, &root, nullptr);
        return root;
    }
};
} // namespace

TEST_F(MenuTest, QuitEndsTheProgram)
{
    clickAt(mainItemPoint("Quit"));
    EXPECT_FALSE(SceneManager::running);
}

TEST_F(MenuTest, EscapeInTheIdleMainMenuEndsTheProgram)
{
    // No submenu is open here; on the settings screen the same key only goes back to the main
    // screen.
    tapKey(sf::Keyboard::Escape);
    EXPECT_FALSE(SceneManager::running);
}

TEST_F(MenuTest, ACountedClickThatHitsNoItemIsUsedUpAndPlaysNothing)
{
    // Clears earlier confirm sounds, so that the zero below speaks for this press alone.
    kb::AssetManager::getSound("menu_confirm")->stopAll();
    frame();
    // The button stays down until release() at the end, so the mouse reaches the first item with
    // it still held.
    pressAt({20.f, 20.f});
    EXPECT_EQ(playing("menu_confirm"), 0u);
    moveMouse(mainItemPoint(0));
    frame(); // the press was used up: moving onto an item does not start a game
    EXPECT_FALSE(game().isPlaying());
    release();
}

TEST_F(MenuTest, HoveringAnItemPlaysTheSelectSoundOncePerNewItemAndNeverWhenInactive)
{
    kb::SoundAsset* select = kb::AssetManager::getSound("menu_select");
    // Brings the count back to zero between steps, so each expected number belongs to one mouse
    // move.
    const auto silence = [&]
    {
        select->stopAll();
        frame(); // the stopped instances are forgotten at the start of the step
    };
    silence();
    moveMouse(mainItemPoint(0));
    frame();
    EXPECT_EQ(playing("menu_select"), 1u);
    silence();
    // The mouse rests on the item for three frames; a sound tied to hovering rather than to
    // arriving would show up here.
    frames(3);
    EXPECT_EQ(playing("menu_select"), 0u) << "still the same item";
    moveMouse(mainItemPoint(1));
    frame();
    EXPECT_EQ(playing("menu_select"), 1u);

    // Item 2 has not been hovered yet and would play its sound in an active window, so the zero
    // below comes from the lost focus.
    setFocus(false);
    silence();
    moveMouse(mainItemPoint(2));
    frame();
    EXPECT_EQ(playing("menu_select"), 0u);
}

TEST_F(MenuTest, CreditsOpenAndAnyClickReturnsToTheMainScreen)
{
    clickAt(mainItemPoint("Credits"));
    EXPECT_EQ(menu().submenu(), MenuScene::Submenu::Credits);
    frames(20);
    clickAt({30.f, 30.f});
    EXPECT_EQ(menu().submenu(), MenuScene::Submenu::Main);
}

TEST_F(MenuTest, TheCreditsPictureIsLoadedWhenTheCreditsFirstOpenAndStays)
{
    EXPECT_EQ(kb::AssetManager::getTexture("credits"), nullptr) << "not with the menus";
    clickAt(mainItemPoint("Credits"));
    ASSERT_EQ(menu().submenu(), MenuScene::Submenu::Credits);
    // The address is kept and compared after the second opening: the same pointer means the asset
    // was not replaced in between.
    const kb::TextureAsset* picture = kb::AssetManager::getTexture("credits");
    // Has to be an ASSERT, because the next line dereferences the pointer.
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->get()->getSize(), sf::Vector2u(1500, 1000));
    frames(20);
    clickAt({30.f, 30.f});
    frames(20);
    clickAt(mainItemPoint("Credits"));
    EXPECT_EQ(kb::AssetManager::getTexture("credits"), picture) << "loaded once";
}

// The two ways to leave the settings without applying: the Escape key, or a click on the Cancel
// button when `byEscape` is false.
struct LeaveCase
{
    const char* name;
    bool byEscape;
};

// MenuTest already is a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second ::testing::Test base.
class MenuLeaveSettingsTest : public MenuTest, public ::testing::WithParamInterface<LeaveCase>
{
};

// Dragging is heard at once; leaving without applying brings back what was heard before.
TEST_P(MenuLeaveSettingsTest, DraggingAVolumeBarIsHeardAtOnceAndCancelRestoresIt)
{
    openSettings();
    showSettingsPage(MenuLayout::SoundPage);
    pressAt(settingsBarPoint(MenuLayout::MusicRow, 0.41f));
    frame();
    release();
    EXPECT_FLOAT_EQ(menu().pendingSettings().musicVolume, 40.f) << "41 % snaps down to 40";
    // The live value follows the pending one before anything is applied, unlike the comfort rows
    // tested further down.
    EXPECT_FLOAT_EQ(kb::Settings::musicVolume(), 40.f);

    if (GetParam().byEscape)
        tapKey(sf::Keyboard::Escape);
    else
        clickAt(settingsButtonPoint(false));
    EXPECT_EQ(menu().submenu(), MenuScene::Submenu::Main);
    // 60 is the music volume the fixture's settings text starts with. Both the live value and the
    // pending copy have to return to it from 40.
    EXPECT_FLOAT_EQ(kb::Settings::musicVolume(), 60.f);
    EXPECT_FLOAT_EQ(menu().pendingSettings().musicVolume, 60.f);
    EXPECT_TRUE(SceneManager::running) << "Escape on the settings screen only leaves it";
}

// The lambda makes the case's name the end of the test's name, so names must be unique in the
// table and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Leaving, MenuLeaveSettingsTest,
                         ::testing::Values(LeaveCase{"Cancel", false}, LeaveCase{"Escape", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ComfortCase
{
    const char* name;
    // The enum has no name, but its values live in the struct's scope, which is why the cases
    // below can write ComfortCase::Apply.
    enum
    {
        Apply,
        Cancel,
        Escape
    } leave;
};

class MenuComfortRowsTest : public MenuTest, public ::testing::WithParamInterface<ComfortCase>
{
};

// The screen shake bar and the reduce flashes switch change nothing until applied, like the window rows;
// Apply stores and saves both, Cancel and Escape bring back what the screen was opened with.
TEST_P(MenuComfortRowsTest, TheShakeBarAndTheFlashesSwitchTakeEffectOnlyWhenApplied)
{
    // Taken before the settings open, so the Cancel and Escape cases can compare the whole file
    // text with it.
    const std::string fileBefore = test::readText(kb::Settings::fileName);
    openSettings();
    showSettingsPage(MenuLayout::GamePage);
    // The bar snaps to the nearest step: 43 is 2 away from 45 and 3 away from 40, so it goes up.
    pressAt(settingsBarPoint(MenuLayout::ScreenShakeRow, 0.43f));
    frame();
    release();
    EXPECT_FLOAT_EQ(menu().pendingSettings().screenShake, 45.f) << "43 % snaps to 45 in steps of 5";
    showSettingsPage(MenuLayout::VideoPage);
    // Three clicks in a row: left turns the switch on, right turns it off, left turns it on again.
    // It must end on, since off is the starting value and could not show whether Apply worked.
    clickAt(settingsValuePoint(MenuLayout::ReduceFlashesRow));
    EXPECT_EQ(menu().settingsValueText(MenuLayout::ReduceFlashesRow), "On");
    clickAt(settingsValuePoint(MenuLayout::ReduceFlashesRow), sf::Mouse::Right);
    EXPECT_FALSE(menu().pendingSettings().reduceFlashes) << "a right click switches too";
    clickAt(settingsValuePoint(MenuLayout::ReduceFlashesRow));
    ASSERT_TRUE(menu().pendingSettings().reduceFlashes);
    // The live settings still hold their starting values, 100 and false, while the pending copy
    // already has 45 and true.
    EXPECT_FLOAT_EQ(kb::Settings::screenShake(), 100.f);
    EXPECT_FALSE(kb::Settings::reduceFlashes());

    switch (GetParam().leave)
    {
    case ComfortCase::Apply:
        clickAt(settingsButtonPoint(true));
        break;
    case ComfortCase::Cancel:
        clickAt(settingsButtonPoint(false));
        break;
    case ComfortCase::Escape:
        tapKey(sf::Keyboard::Escape);
        break;
    }
    ASSERT_EQ(menu().submenu(), MenuScene::Submenu::Main);
    // One flag picks the expected values for all three cases: 45 and true after Apply, 100 and
    // false after the other two.
    const bool applied = GetParam().leave == ComfortCase::Apply;
    EXPECT_FLOAT_EQ(kb::Settings::screenShake(), applied ? 45.f : 100.f);
    EXPECT_EQ(kb::Settings::reduceFlashes(), applied);
    EXPECT_FLOAT_EQ(menu().pendingSettings().screenShake, applied ? 45.f : 100.f);
    EXPECT_EQ(menu().pendingSettings().reduceFlashes, applied);
    if (applied)
    {
        const Json::Value saved = savedSettings();
        EXPECT_EQ(saved["screenShake"].asInt(), 45);
        EXPECT_TRUE(saved["reduceFlashes"].asBool());
    }
    else
        EXPECT_EQ(test::readText(kb::Settings::fileName), fileBefore) << "nothing was saved";
}

INSTANTIATE_TEST_SUITE_P(Leaving, MenuComfortRowsTest,
                         ::testing::Values(ComfortCase{"Apply", ComfortCase::Apply},
                                           ComfortCase{"Cancel", ComfortCase::Cancel},
                                           ComfortCase{"Escape", ComfortCase::Escape}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LitCase
{
    const char* name;
    /// The keys' highlight lights the row rather than the mouse over its number.
    bool byKeys;
};

class MenuLitLabelTest : public MenuTest, public ::testing::WithParamInterface<LitCase>
{
protected:
    /// The pixels of the hover colour in the label of row `row`, as the next frame shows it.
    std::size_t amberInLabel(int row)
    {
        manager.composeFrame();
        // The texture takes the window's size because update() copies the whole window into it and
        // does not check that it fits.
        sf::Texture capture;
        capture.create(kb::Window::size().x, kb::Window::size().y);
        capture.update(*kb::Window::m_window);
        const sf::Image image = capture.copyToImage();
        // Lays the label out again with the row's text, size and position to learn which pixels it
        // covers. These arguments have to match what the menu draws, or the count below looks at
        // the wrong place.
        const sf::FloatRect label =
            menu()
                .layout()
                .text(*kb::AssetManager::getFont("powerchord")->get(), MenuLayout::SettingsLabels[row],
                      MenuLayout::SettingsTextSize, 0.f, menu().layout().settingsLabel(row, 1.f))
                .getGlobalBounds();
        std::size_t amber = 0;
        for (auto y = static_cast<unsigned>(label.top); y < static_cast<unsigned>(label.top + label.height);
             ++y)
            for (auto x = static_cast<unsigned>(label.left);
                 x < static_cast<unsigned>(label.left + label.width); ++x)
            {
                const sf::Color c = image.getPixel(x, y);
                // Strong red, medium green and clearly less blue count as the hover colour. For
                // example (230, 160, 60) counts, white fails on green, and a grey fails because
                // red and blue are equal. The channels are promoted to int, so the subtraction
                // cannot wrap round.
                amber += c.r > 180 && c.g > 120 && c.g < 200 && c.b < 150 && c.r - c.b > 70 ? 1 : 0;
            }
        return amber;
    }
};

// A bar row's label lights up in the values' hover colour while the mouse is over the row or the keys'
// highlight is on it; the label of the row below stays as it was.
TEST_P(MenuLitLabelTest, ARowsLabelLightsWithItsRow)
{
    openSettings();
    showSettingsPage(MenuLayout::SoundPage);
    // Parks the mouse in the corner, away from both rows, so the two counts below are taken with
    // neither label lit.
    moveMouse({5.f, 5.f});
    frame();
    const std::size_t musicBefore = amberInLabel(MenuLayout::MusicRow);
    const std::size_t soundBefore = amberInLabel(MenuLayout::SoundRow);
    if (GetParam().byKeys)
        tapKey(sf::Keyboard::Down); // shows the highlight where the page put it, on the first row
    else
        moveMouse(settingsValuePoint(MenuLayout::MusicRow));
    frame();
    // A focus of -1 means the keys' highlight is on no row; in the mouse case the label has to
    // light without it.
    ASSERT_EQ(menu().focus(), GetParam().byKeys ? MenuLayout::MusicRow : -1);
    // Compares with the counts taken before instead of fixed numbers: the lit label must gain more
    // than 100 matching pixels, the one below at most 10.
    EXPECT_GT(amberInLabel(MenuLayout::MusicRow), musicBefore + 100);
    EXPECT_LE(amberInLabel(MenuLayout::SoundRow), soundBefore + 10);
}

INSTANTIATE_TEST_SUITE_P(Pointers, MenuLitLabelTest,
                         ::testing::Values(LitCase{"Mouse", false}, LitCase{"Keys", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, TheControlsEntryOpensItsScreenAndEscapeReturnsToTheSettingsWithTheEditsKept)
{
    openSettings();
    // No page is chosen first, since the settings open on the page that holds this row.
    clickAt(settingsValuePoint(MenuLayout::ReduceFlashesRow));
    const SettingsState edited = menu().pendingSettings();
    showSettingsPage(MenuLayout::ControlsPage);
    clickAt(settingsValuePoint(MenuLayout::ControlsRow), sf::Mouse::Right);
    EXPECT_EQ(menu().submenu(), MenuScene::Submenu::Settings) << "an entry opens on a left click only";

    clickAt(settingsValuePoint(MenuLayout::ControlsRow));
    ASSERT_EQ(menu().submenu(), MenuScene::Submenu::Controls);
    frames(30);
    clickAt(settingsButtonPoint(true));
    EXPECT_EQ(menu().submenu(), MenuScene::Submenu::Controls) << "the settings' buttons are gone with them";
    // Where Apply stood, a cell of the controls screen waits for a control; Escape ends the wait.
    EXPECT_TRUE(menu().controls().waiting());
    tapKey(sf::Keyboard::Escape);

    // This second Escape leaves the controls screen; the first one was used up by the waiting
    // cell.
    tapKey(sf::Keyboard::Escape);
    EXPECT_EQ(menu().submenu(), MenuScene::Submenu::Settings);
    EXPECT_EQ(menu().settingsPage(), MenuLayout::ControlsPage) << "back on the page it was opened from";
    EXPECT_TRUE(menu().pendingSettings() == edited);
    EXPECT_FALSE(kb::Settings::reduceFlashes()) << "nothing was applied";
    frames(30);
    // Applying now shows that the edit made before the visit to the controls screen still takes
    // effect.
    clickAt(settingsButtonPoint(true));
    EXPECT_EQ(menu().submenu(), MenuScene::Submenu::Main);
    EXPECT_TRUE(kb::Settings::reduceFlashes());
}

TEST_F(MenuTest, AButtonHeldWhenTheSettingsOpenDoesNotDragABar)
{
    pressAt(mainItemPoint("Settings")); // opens the settings; the button stays down
    ASSERT_EQ(menu().submenu(), MenuScene::Submenu::Settings);
    tapKey(sf::Keyboard::E); // the sound page
    ASSERT_EQ(menu().settingsPage(), MenuLayout::SoundPage);
    // The button is still down from the click on the main menu, so the mouse is now held over the
    // bar at 90 % while the volume must stay at its starting 70.
    moveMouse(settingsBarPoint(MenuLayout::SoundRow, 0.9f));
    frames(30);
    EXPECT_FLOAT_EQ(menu().pendingSettings().soundVolume, 70.f);

    release();
    // A fresh press on the same point does set the bar, so the point itself was right.
    pressAt(settingsBarPoint(MenuLayout::SoundRow, 0.9f));
    release();
    EXPECT_FLOAT_EQ(menu().pendingSettings().soundVolume, 90.f);
}

TEST_F(MenuTest, ApplyWithoutAWindowChangeKeepsTheWindowButStoresTheVolumes)
{
    const sf::RenderWindow* window = kb::Window::m_window.get();
    openSettings();
    showSettingsPage(MenuLayout::SoundPage);
    clickAt(settingsBarPoint(MenuLayout::SoundRow, 0.25f));
    clickAt(settingsButtonPoint(true));
    EXPECT_EQ(menu().submenu(), MenuScene::Submenu::Main);
    EXPECT_EQ(kb::Window::m_window.get(), window) << "the window was not re-created";
    const Json::Value saved = savedSettings();
    EXPECT_DOUBLE_EQ(saved["volume"]["sound"].asDouble(), 25.0);
    // The music bar was not touched; its starting 60 must still be in the file.
    EXPECT_DOUBLE_EQ(saved["volume"]["music"].asDouble(), 60.0);
}

TEST_F(MenuTest, ApplyingANewResolutionReopensTheWindowAndEverythingDrawsIntoIt)
{
    openSettings();
    clickAt(settingsValuePoint(MenuLayout::ResolutionRow), sf::Mouse::Right); // 1280 x 720 -> 1024 x 768
    ASSERT_EQ(menu().pendingSettings().windowResolution, sf::Vector2u(1024, 768));
    clickAt(settingsButtonPoint(true));

    // Has to be an ASSERT: the capture and the loops below use 1024 x 768 as fixed numbers.
    ASSERT_EQ(kb::Window::size(), sf::Vector2u(1024, 768));
    EXPECT_FALSE(kb::Window::cursorVisible);
    EXPECT_EQ(savedSettings()["resolution"]["window"][0].asUInt(), 1024u);
    frames(20);

    // The level, the post pass, the menu and the cursor all reach the new window.
    sf::Texture capture;
    ASSERT_TRUE(capture.create(1024, 768));
    capture.update(*kb::Window::m_window);
    const sf::Image image = capture.copyToImage();
    std::size_t lit = 0;
    // Looks at every eighth pixel each way, which gives 128 x 96 = 12288 samples. The integer
    // division by 20 makes 614, so at least 615 of them must be lit.
    for (unsigned y = 0; y < 768; y += 8)
        for (unsigned x = 0; x < 1024; x += 8)
        {
            const sf::Color c = image.getPixel(x, y);
            // The three channels are added up, so (20, 20, 20) makes exactly 60 and still counts
            // as dark.
            lit += (c.r + c.g + c.b) > 60 ? 1 : 0;
        }
    EXPECT_GT(lit, 128u * 96u / 20u) << "at least a twentieth of the picture is lit";
    moveMouse(mainItemPoint("Quit"));
    frames(2);
    clickAt(mainItemPoint("Quit"));
    EXPECT_FALSE(SceneManager::running) << "the menu reads clicks on the new window";
}

// `start` is the JSON array for the window's resolution, `button` the one click made on the row,
// and `expected` the pending resolution after it.
struct ResolutionCase
{
    const char* name;
    const char* start;
    sf::Mouse::Button button;
    sf::Vector2u expected;
};

class MenuResolutionTest : public test::GameHarness, public ::testing::WithParamInterface<ResolutionCase>
{
protected:
    // The parameter is set before the fixture is constructed, so GetParam() can already be used in
    // the initialiser.
    MenuResolutionTest() : GameHarness(settingsText(GetParam().start)) { frames(2); }
};

// The list is 1024 x 768, 1280 x 720, 1920 x 1080 (by pixel count); clicks step through it and wrap.
TEST_P(MenuResolutionTest, ClicksStepThroughTheListedResolutions)
{
    // Opens the settings by hand, since openSettings() belongs to MenuTest and this fixture
    // derives from the harness directly.
    clickAt(mainItemPoint("Settings"));
    frames(30);
    clickAt(settingsValuePoint(MenuLayout::ResolutionRow), GetParam().button);
    EXPECT_EQ(menu().pendingSettings().windowResolution, GetParam().expected);
}

// By pixel count 1024 x 768 (786432) comes before 1280 x 720 (921600). 1600 x 900 lies between the
// last two entries, yet a click does not go to a neighbour: left takes the first entry and right
// the last.
INSTANTIATE_TEST_SUITE_P(
    Resolutions, MenuResolutionTest,
    ::testing::Values(ResolutionCase{"LastWrapsToFirst", "[1920, 1080]", sf::Mouse::Left, {1024, 768}},
                      ResolutionCase{"RightStepsBack", "[1920, 1080]", sf::Mouse::Right, {1280, 720}},
                      ResolutionCase{"FirstWrapsToLast", "[1024, 768]", sf::Mouse::Right, {1920, 1080}},
                      ResolutionCase{"UnlistedLeftTakesFirst", "[1600, 900]", sf::Mouse::Left, {1024, 768}},
                      ResolutionCase{
                          "UnlistedRightTakesLast", "[1600, 900]", sf::Mouse::Right, {1920, 1080}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, FullWindowedIgnoresResolutionClicksButStillAnswersThem)
{
    openSettings();
    clickAt(settingsValuePoint(MenuLayout::ScreenModeRow), sf::Mouse::Right); // Windowed -> Full windowed
    ASSERT_EQ(menu().pendingSettings().screenMode, ScreenMode::FullWindowed);
    // Taken after the mode change, so the comparison at the end covers only the click on the
    // resolution.
    const SettingsState before = menu().pendingSettings();
    kb::AssetManager::getSound("menu_confirm")->stopAll();
    frame(); // forgets the stopped instances
    pressAt(settingsValuePoint(MenuLayout::ResolutionRow));
    EXPECT_EQ(playing("menu_confirm"), 1u);
    release();
    EXPECT_TRUE(menu().pendingSettings() == before);
}

// A null `setting` leaves the key out of the settings altogether.
struct AddressCase
{
    const char* name;
    const char* setting;
    const char* expected;
};

class MakerPageTest : public ::testing::TestWithParam<AddressCase>
{
protected:
    // The root is static and outlives the test, so it is reset here; otherwise a case's host would
    // still be set for the tests that follow.
    ~MakerPageTest() override { kb::Settings::root = Json::Value(); }
};

// The host is a setting; it can move the page, never turn the address into something else.
TEST_P(MakerPageTest, TheHostComesFromTheSettingsAndOnlyAHostNameIsTaken)
{
    kb::Settings::root = Json::objectValue;
    if (GetParam().setting)
        kb::Settings::root["website"] = GetParam().setting;
    EXPECT_EQ(MenuScene::makerPageAddress(), GetParam().expected);
    // Reading a missing key with operator[] on a non-const Json::Value inserts it, which this
    // check would catch.
    EXPECT_EQ(kb::Settings::root.isMember("website"), GetParam().setting != nullptr)
        << "asking must not add the key to the settings file";
}

// A host name, with or without a port, replaces the default host and keeps the scheme and path.
// Any other text here is dropped whole: "a b" gives the default host, not "a".
INSTANTIATE_TEST_SUITE_P(
    Hosts, MakerPageTest,
    ::testing::Values(
        AddressCase{"Default", nullptr, "https://quillan.games/orvane/?rel=game"},
        AddressCase{"OwnHost", "games.example.org", "https://games.example.org/orvane/?rel=game"},
        AddressCase{"HostWithPort", "localhost:8080", "https://localhost:8080/orvane/?rel=game"},
        AddressCase{"OtherScheme", "file:///etc/passwd", "https://quillan.games/orvane/?rel=game"},
        AddressCase{"PathInjected", "evil.example/x?", "https://quillan.games/orvane/?rel=game"},
        AddressCase{"LooksLikeAnOption", "-e", "https://quillan.games/orvane/?rel=game"},
        AddressCase{"Spaces", "a b", "https://quillan.games/orvane/?rel=game"},
        AddressCase{"Empty", "", "https://quillan.games/orvane/?rel=game"}),
    [](const auto& info) { return std::string(info.param.name); });
