// The simulation as it stands is kept in a fixture: the state digest after every second of a fixed
// scripted game of three minutes (the pilot using every move, pauses, the boss), played from the harness's
// seed. A change meant to leave the game as it plays (a refactoring, sound, art, menus, hints) must pass
// through every recorded state. When a change is meant to move the game, record again and say why in its
// message:
//
//     ORVANE_RECORD_DIGESTS=1 build/release/tests/orvane_tests --gtest_filter='SimulationRecord*'
//
// Floating point parts the platforms' builds within a second (as it parts their replays), so each platform
// has a record of its own; a platform without one skips the test.
#include "support/ScriptedGame.hpp"

#include <kobal/System/Platform.hpp>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr int PlayedSeconds = 180;

std::string recordPath()
{
    return std::string(ORVANE_TEST_FIXTURES "/digests/scripted-game-") + kb::platform::name() + ".txt";
}

/// The digests of the record, one a line in hexadecimal after the lines of comment ('#').
std::vector<std::uint64_t> readRecord(const std::string& path)
{
    std::vector<std::uint64_t> digests;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line))
        if (!line.empty() && line[0] != '#')
            digests.push_back(std::stoull(line, nullptr, 16));
    return digests;
}

void writeRecord(const std::string& path, const std::vector<std::uint64_t>& digests)
{
    std::ofstream file(path);
    file << "# The state digest after every second of the scripted game of SimulationRecordTest.cpp.\n";
    for (const std::uint64_t digest : digests)
        file << std::hex << std::setw(16) << std::setfill('0') << digest << '\n';
}
} // namespace

/// What the player chose that must not move the game: the hints on (the default) or off.
struct ChoiceCase
{
    const char* name;
    const char* settingsFile;
};

class SimulationRecordTest : public ::testing::TestWithParam<ChoiceCase>
{
};

TEST_P(SimulationRecordTest, TheScriptedGamePassesThroughEveryRecordedState)
{
    const bool recording = std::getenv("ORVANE_RECORD_DIGESTS") != nullptr;
    const std::vector<std::uint64_t> recorded = readRecord(recordPath());
    if (recorded.empty() && !recording)
        GTEST_SKIP() << "no record for this platform: " << recordPath();

    // Two frames a second: the menus need drawn frames to take the clicks that start a game, and the
    // simulation never sees how often it is drawn (DeterminismTest).
    test::ScriptedGame game({1280, 720}, GetParam().settingsFile);
    const test::Playthrough run = game.play(PlayedSeconds, 2);
    EXPECT_TRUE(run.lashed && run.charged && run.faded && run.red && run.bossFought && run.paused)
        << "the script no longer uses every move";

    if (recording && GetParam().settingsFile[0] == '\0')
    {
        writeRecord(recordPath(), run.digests);
        GTEST_SKIP() << "recorded " << run.digests.size() << " digests in " << recordPath();
    }
    if (recording)
        GTEST_SKIP() << "records only the game as it starts without a settings file";
    ASSERT_EQ(recorded.size(), run.digests.size());
    for (std::size_t second = 0; second < recorded.size(); ++second)
        ASSERT_EQ(run.digests[second], recorded[second])
            << "the game parts from its record after " << second + 1 << " s";
}

INSTANTIATE_TEST_SUITE_P(Choices, SimulationRecordTest,
                         ::testing::Values(ChoiceCase{"HintsOn", ""},
                                           ChoiceCase{"HintsOff", R"({"hints": false})"}),
                         [](const auto& info) { return std::string(info.param.name); });
