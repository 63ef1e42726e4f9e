#include "support/Reports.hpp"
#include "support/TempFolder.hpp"

#include "App/ReplayLaunch.hpp"
#include "Replay/ReplayFile.hpp"

#include <gtest/gtest.h>

#include <string>

namespace
{
Replay replayFrom(const std::string& version, std::uint64_t dataHash)
{
    Replay replay;
    replay.header.gameVersion = version;
    replay.header.dataHash = dataHash;
    replay.header.steps = 10;
    replay.actions.resize(10);
    return replay;
}

struct Refusal
{
    const char* what;
    bool write;
    Replay replay;
    std::string reason;
};

// A replay that cannot be played as it was recorded is refused before the game starts, with one line that
// names the file and the reason: on the error stream for a check, in a report for a player.
TEST(ReplayLaunchTest, AReplayThatWouldPlayWrongIsRefusedWithWhy)
{
    const RecordingGame running = runningGame();
    const Refusal refusals[] = {
        {"no file", false, Replay(), "The file cannot be read."},
        {"another version", true, replayFrom("0.0", running.dataHash),
         "This replay was recorded with Orvane 0.0; this is Orvane " + running.version + "."},
        {"other data", true, replayFrom(running.version, running.dataHash + 1),
         "This replay was recorded with other game data."},
    };
    for (const Refusal& r : refusals)
    {
        for (const bool verify : {true, false})
        {
            SCOPED_TRACE(std::string(r.what) + (verify ? ", checked" : ", watched"));
            test::TempFolder folder;
            test::Reports reports;
            LaunchOptions options;
            options.replayFile = folder.file("run.replay");
            options.verify = verify;
            if (r.write)
            {
                ASSERT_TRUE(saveReplay(r.replay, options.replayFile));
            }

            testing::internal::CaptureStderr();
            const int code = launchReplay(options);
            const std::string printed = testing::internal::GetCapturedStderr();
            EXPECT_EQ(code, 2);
            const std::string told = verify ? printed : reports.all().empty() ? "" : reports.all()[0].text;
            EXPECT_EQ(told.rfind("Can't play the replay '" + options.replayFile + "': ", 0), 0u) << told;
            EXPECT_NE(told.find(r.reason), std::string::npos) << told;
            EXPECT_EQ(reports.all().size(), verify ? 0u : 1u);
        }
    }
}
} // namespace
