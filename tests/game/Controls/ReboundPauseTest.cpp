#include "Menus/MenuScene.hpp"
#include "Scene/GameScene.hpp"
#include "support/GameHarness.hpp"

#include <kobal/System/SceneManager.hpp>

#include <ostream>
#include <string>

using kb::SceneManager;
using Key = sf::Keyboard::Key;

namespace
{
// Pause moved to P: the game pauses and resumes with it, and with Escape, every menu's way back, which
// pauses whatever the pause is bound to (it used to stop pausing once the pause moved).
class ReboundPauseTest : public test::GameHarness
{
protected:
    ReboundPauseTest() : GameHarness(R"({"controls": {"pause": ["P", "Pad:Start"]}})") {}
};

TEST_F(ReboundPauseTest, TheNewKeyAndEscapeBothPauseAndResume)
{
    frames(2);
    clickAt(mainItemPoint(0));
    ASSERT_TRUE(game().isPlaying());
    run(1.f);

    tapKey(Key::Escape);
    ASSERT_TRUE(SceneManager::paused) << "Escape still pauses";
    EXPECT_TRUE(menu().pauseMode());
    tapKey(Key::P);
    EXPECT_FALSE(SceneManager::paused) << "the pause control resumes";
    EXPECT_TRUE(game().isPlaying());

    tapKey(Key::P);
    ASSERT_TRUE(SceneManager::paused);
    tapKey(Key::Escape);
    EXPECT_FALSE(SceneManager::paused) << "the menu's way back resumes";
    EXPECT_TRUE(game().isPlaying());
}

enum class Leave
{
    Retire,
    Quit,
};

struct PauseFileCase
{
    const char* name;
    /// The settings file's "controls".
    const char* controls;
    Leave leave;
};

void PrintTo(const PauseFileCase& test, std::ostream* out)
{
    *out << test.name;
}

class PauseFileTest : public test::GameHarness, public ::testing::WithParamInterface<PauseFileCase>
{
protected:
    PauseFileTest() : GameHarness(std::string(R"({"controls": )") + GetParam().controls + "}") {}
};

// Whatever the file binds the pause to, Escape opens the pause menu and its items take their clicks.
TEST_P(PauseFileTest, EscapePausesAndThePauseMenuLeavesTheGameWithAClick)
{
    frames(2);
    clickAt(mainItemPoint(0));
    ASSERT_TRUE(game().isPlaying());
    run(1.f);

    tapKey(Key::Escape);
    ASSERT_TRUE(SceneManager::paused);
    frames(30); // the pause menu's items slide into place
    const bool retire = GetParam().leave == Leave::Retire;
    clickAt(mainItemPoint(retire ? 2 : 3));
    if (retire)
        EXPECT_FALSE(game().isPlaying());
    else
        EXPECT_FALSE(SceneManager::running);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, PauseFileTest,
    ::testing::Values(
        PauseFileCase{"OnAnotherKeyRetires", R"({"pause": ["P"]})", Leave::Retire},
        PauseFileCase{"OnThePadAloneRetires", R"({"pause": ["Pad:Start"]})", Leave::Retire},
        PauseFileCase{"OnThePadAloneQuits", R"({"pause": ["Pad:Start"]})", Leave::Quit},
        PauseFileCase{"EmptyRetires", R"({"pause": []})", Leave::Retire},
        PauseFileCase{"EveryActionEmptyQuits",
                      R"({"thrustUp": [], "thrustDown": [], "thrustLeft": [], "thrustRight": [], "fire": [],
                          "charge": [], "lash": [], "fade": [], "stance": [], "pause": []})",
                      Leave::Quit},
        PauseFileCase{"OnAMouseButtonRetires", R"({"pause": ["Mouse:Middle"]})", Leave::Retire},
        PauseFileCase{"OnTheLeftClickWithFireOnEscapeQuits",
                      R"({"pause": ["Mouse:Left", "Pad:Start"], "fire": ["Escape", "Pad:RightTrigger"]})",
                      Leave::Quit}),
    [](const auto& info) { return std::string(info.param.name); });
} // namespace
