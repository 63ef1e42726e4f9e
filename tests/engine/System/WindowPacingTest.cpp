/*
 * Checks how Window paces its frames, by vertical sync or by a frame limit, from the vsync setting
 * and a probe whose outcome is scripted. Creating or re-creating a window and calling
 * applyFramePacing() each decide anew, and the tests read the result from Window's static fields.
 * The script must therefore be set before the call that makes the decision.
 */
#include "support/ScriptedVsync.hpp"

#include <kobal/System/Settings.hpp>
#include <kobal/System/Window.hpp>

#include <gtest/gtest.h>

using kb::Settings;
using kb::Window;

namespace
{
// Missing means that the document has no vsync key at all, which must act like On.
enum class VsyncSetting
{
    On,
    Off,
    Missing
};

struct PacingCase
{
    const char* name;
    VsyncSetting setting;
    bool syncWorks;
    bool synced;
    // 0 stands for no limit.
    unsigned frameLimit;
    int probesPerWindow;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PacingCase. Without it, a failure would print the struct as raw bytes.
void PrintTo(const PacingCase& pacing, std::ostream* out)
{
    *out << pacing.name;
}

class WindowPacingTest : public ::testing::Test
{
protected:
    // An empty object instead of loaded settings, so the vsync key exists only if a test sets it.
    WindowPacingTest() { Settings::root = Json::Value(Json::objectValue); }
    ~WindowPacingTest() override
    {
        // The window goes first, while the scripted probe, a member, is still alive.
        Window::destroy();
        Settings::root = Json::Value();
    }

    static void openWindow() { Window::create(4, sf::VideoMode(320, 180), "pacing", 0, 1920); }

    test::ScriptedVsync vsync{true};
};

class WindowPacingCaseTest : public WindowPacingTest, public ::testing::WithParamInterface<PacingCase>
{
};
} // namespace

// Vertical sync where it works; elsewhere, or turned off, a limit at 60 frames per second; never both. A
// re-created window is paced again.
TEST_P(WindowPacingCaseTest, EachWindowIsPacedBySettingAndProbe)
{
    const PacingCase& pacing = GetParam();
    if (pacing.setting != VsyncSetting::Missing)
        Settings::setVsync(pacing.setting == VsyncSetting::On);
    vsync.setWorks(pacing.syncWorks);

    openWindow();
    EXPECT_EQ(Window::verticalSync, pacing.synced);
    EXPECT_EQ(Window::frameLimit, pacing.frameLimit);
    EXPECT_EQ(vsync.probes(), pacing.probesPerWindow);

    // Puts in values that are wrong for the case, so the checks after re-creation fail if
    // recreate() leaves the old pacing untouched.
    Window::verticalSync = !pacing.synced;
    Window::frameLimit = 1;
    Window::recreate(4, sf::VideoMode(640, 360));
    EXPECT_EQ(Window::verticalSync, pacing.synced) << "after re-creation";
    EXPECT_EQ(Window::frameLimit, pacing.frameLimit) << "after re-creation";
    // Re-creation probes as often as creation did: 1 becomes 2, and with sync turned off 0 stays
    // 0.
    EXPECT_EQ(vsync.probes(), 2 * pacing.probesPerWindow);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowPacingCaseTest,
    ::testing::Values(PacingCase{"WorkingSyncAndNoLimit", VsyncSetting::On, true, true, 0, 1},
                      PacingCase{"SyncWithoutEffectGivesWayToTheLimit", VsyncSetting::On, false, false, 60,
                                 1},
                      PacingCase{"SyncOffIsLimitedWithoutProbing", VsyncSetting::Off, true, false, 60, 0},
                      PacingCase{"SettingsNeverLoadedMeanSyncOn", VsyncSetting::Missing, true, true, 0, 1}),
    [](const ::testing::TestParamInfo<PacingCase>& info) { return info.param.name; });

// A new window may land on another display or driver: its sync is measured afresh, not remembered.
TEST_F(WindowPacingTest, ARecreatedWindowFollowsItsOwnProbe)
{
    openWindow();
    ASSERT_TRUE(Window::verticalSync);

    vsync.setWorks(false);
    Window::recreate(4, sf::VideoMode(640, 360));
    EXPECT_FALSE(Window::verticalSync);
    EXPECT_EQ(Window::frameLimit, 60u);

    vsync.setWorks(true);
    Window::recreate(4, sf::VideoMode(320, 180));
    EXPECT_TRUE(Window::verticalSync);
    EXPECT_EQ(Window::frameLimit, 0u);
}

TEST_F(WindowPacingTest, TurningSyncOffAppliesToTheOpenWindow)
{
    openWindow();
    // Changing the setting does not by itself pace the open window; applyFramePacing() carries it
    // over.
    Settings::setVsync(false);
    Window::applyFramePacing();
    EXPECT_FALSE(Window::verticalSync);
    EXPECT_EQ(Window::frameLimit, 60u);
    // The single probe is the one from opening the window.
    EXPECT_EQ(vsync.probes(), 1) << "no probe for a sync that is off";

    Settings::setVsync(true);
    Window::applyFramePacing();
    EXPECT_TRUE(Window::verticalSync);
    EXPECT_EQ(Window::frameLimit, 0u);
}
