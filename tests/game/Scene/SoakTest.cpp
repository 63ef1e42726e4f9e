// A long game played by the scripted pilot through the whole game: waves, kills, deaths and new games,
// with every report a failure. Under the sanitizer build this is the soak that finds memory faults that
// only show after minutes of play. ORVANE_SOAK_MINUTES sets the simulated length (5 by default).
// Every game of it is recorded, and each replay, watched afterwards in the same process, must pass
// through the states its game did. ORVANE_SOAK_REPLAYS names a folder to keep the replays in (for
// `orvane --replay FILE --verify`).
#include "Enemies/EnemyEntityBase.hpp"
#include "Player/PlayerEntity.hpp"
#include "Replay/ReplayFile.hpp"
#include "Scene/GameScene.hpp"
#include "support/GameHarness.hpp"
#include "support/Pilot.hpp"
#include "support/Process.hpp"

#include <kobal/System/Camera.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace
{
/// AddressSanitizer keeps freed memory aside for a while (its quarantine), so memory grows under it by
/// design; the flat-memory check is for the other builds.
constexpr bool MemoryIsQuarantined =
#if defined(__SANITIZE_ADDRESS__)
    true;
#else
    false;
#endif

float soakMinutes()
{
    const char* text = std::getenv("ORVANE_SOAK_MINUTES");
    const float minutes = text ? std::strtof(text, nullptr) : 0.f;
    return minutes > 0.f ? minutes : 5.f;
}

class SoakTest : public test::GameHarness
{
protected:
    /// Clicks "New game" on the main menu and waits for the ship.
    void startGame()
    {
        pilot.letGo();
        frames(2);
        clickAt(mainItemPoint(0));
        ASSERT_TRUE(game().isPlaying()) << "\"New game\" did not start a game";
        ++games;
    }

    /// One step of play: the pilot flies while the ship lives; after a death it waits for the menu.
    void play()
    {
        if (!game().isPlaying())
        {
            keepReplay();
            startGame();
            return;
        }
        if (player().m_state == PlayerState::Playing && !player().m_dead)
        {
            pilot.fly(player());
            moveMouse(windowPointOf(pilot.aim()));
        }
        else
            pilot.letGo();
        step();
        furthestWave = std::max(furthestWave, game().waveCount());
        mostEntities = std::max(mostEntities, kb::World::getEntityCount());
        if (++played % 60 == 0) // once a simulated second
        {
            const double memory = test::residentMiB();
            double& peak = played <= 60 * 60 ? firstMinutePeak : laterPeak;
            peak = std::max(peak, memory);
        }
    }

    /// The replay of the game that just ended.
    void keepReplay()
    {
        Replay replay;
        std::string reason;
        ASSERT_TRUE(loadReplay(game().shelf().lastPath(), ReplayParts::All, replay, reason)) << reason;
        if (const char* folder = std::getenv("ORVANE_SOAK_REPLAYS"))
        {
            const std::string name = "soak-" + std::to_string(replays.size() + 1) + ".replay";
            std::filesystem::create_directories(folder);
            std::filesystem::copy_file(game().shelf().lastPath(), std::filesystem::path(folder) / name,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        replays.push_back(std::move(replay));
    }

    /// Watches `replay` to its end without drawing, as `--verify` does.
    void watch(const Replay& replay)
    {
        game().watchReplay(replay);
        for (std::uint32_t n = 0; n <= replay.header.steps + 1 && game().watchingReplay(); ++n)
            step();
        const ReplayPlayback& playback = game().playback();
        EXPECT_FALSE(game().watchingReplay()) << "the replay did not end with its steps";
        EXPECT_EQ(playback.played(), replay.header.steps);
        EXPECT_EQ(playback.checkedDigests(), replay.digests.size());
        EXPECT_EQ(playback.firstDifferentSecond(), 0u) << "the replay parts from its game";
    }

    test::Pilot pilot{devices};
    std::vector<Replay> replays;
    int games = 0;
    int furthestWave = 0;
    std::size_t mostEntities = 0;
    long long played = 0;
    double firstMinutePeak = 0.0;
    double laterPeak = 0.0;
};
} // namespace

TEST_F(SoakTest, ThePilotPlaysForMinutesWithoutAReport)
{
    startGame();
    const sf::Vector2f probe(1234.f, -567.f);
    const sf::Vector2f there = windowPointOf(probe);
    ASSERT_NEAR(kb::Camera::screenToWorld(there.x, there.y).x, probe.x, 1.f) << "the pilot's aim is off";

    const long long totalSteps = static_cast<long long>(soakMinutes() * 60.f / StepSeconds);
    for (long long i = 0; i < totalSteps && !HasFatalFailure(); ++i)
        play();
    game().returnToMenu(); // "Retire": the last game is recorded too
    keepReplay();
    ASSERT_EQ(replays.size(), static_cast<std::size_t>(games));
    std::uint32_t recordedSteps = 0;
    for (const Replay& replay : replays)
    {
        SCOPED_TRACE("the replay of game " + std::to_string(&replay - replays.data() + 1));
        watch(replay);
        recordedSteps += replay.header.steps;
    }
    EXPECT_GE(recordedSteps, totalSteps * 9 / 10) << "the games were recorded";

    std::cout << "soak: " << soakMinutes() << " min, " << games << " game(s), furthest wave " << furthestWave
              << ", at most " << mostEntities << " live entities; resident memory at most " << firstMinutePeak
              << " MiB in the first minute, " << laterPeak << " MiB after\n";
    RecordProperty("games", games);
    RecordProperty("furthest_wave", furthestWave);
    RecordProperty("most_entities", static_cast<int>(mostEntities));
    EXPECT_GE(furthestWave, 20) << "the fight never got going";
    if (!MemoryIsQuarantined && soakMinutes() > 1.f)
    {
        EXPECT_LE(laterPeak, firstMinutePeak * 1.1 + 16.0) << "memory keeps growing after the first minute";
    }
    for (const test::Report& report : reports.all())
        ADD_FAILURE() << "report: " << report.text;
}
