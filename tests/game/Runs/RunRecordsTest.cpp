#include "support/GameHarness.hpp"

#include "Enemies/EnemyEntityBase.hpp"
#include "Menus/MenuScene.hpp"
#include "Player/PlayerEntity.hpp"
#include "Replay/ReplayFile.hpp"
#include "Runs/Records.hpp"
#include "Runs/RunText.hpp"
#include "Scene/GameScene.hpp"
#include "Shared/GameGlobals.hpp"
#include "Shared/Preferences.hpp"

#include <kobal/Services.hpp>
#include <kobal/System/SceneManager.hpp>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

using kb::SceneManager;

namespace
{
using Figures = std::array<int, 4>; // wave, seconds, destroyed, bosses

Figures figuresOf(const RunFigures& run)
{
    return {run.wave, run.seconds, run.destroyed, run.bosses};
}

/// The whole game, played through its menus, with the records in the harness's settings folder.
class RunRecordsTest : public test::GameHarness
{
protected:
    static const RunTally& tally() { return GameGlobals::get()->m_runTally; }

    void startByClick()
    {
        frames(2);
        clickAt(mainItemPoint(0));
        ASSERT_TRUE(game().isPlaying()) << "the click on \"New game\" did not start a game";
    }

    /// The player destroys `count` of the enemies on the field, waiting for a wave if there are too few.
    void destroyEnemies(int count)
    {
        for (int i = 0; i < 600 && liveEnemies().size() < static_cast<std::size_t>(count); ++i)
            step();
        const std::vector<EnemyEntityBase*> enemies = liveEnemies();
        ASSERT_GE(enemies.size(), static_cast<std::size_t>(count)) << "no wave came";
        for (int i = 0; i < count; ++i)
        {
            DamageReport report;
            report.source = &player();
            report.damage = enemies[static_cast<std::size_t>(i)]->m_health + 1.f;
            ASSERT_TRUE(enemies[static_cast<std::size_t>(i)]->takeDamage(report));
        }
    }

    void die()
    {
        player().m_dead = true;
        player().m_deathClock.restart();
    }

    void retire()
    {
        tapKey(sf::Keyboard::Escape);
        ASSERT_TRUE(menu().pauseMode());
        clickAt(mainItemPoint(2)); // "Retire"
        ASSERT_FALSE(game().isPlaying());
    }

    std::string recordsFile() const { return folder.file("records.cfg"); }

    /// The records as the file holds them.
    Figures recordsOnDisk() const
    {
        Records records;
        records.load(recordsFile());
        return figuresOf(records.best(Difficulty::Standard));
    }

    static std::vector<EnemyEntityBase*> liveEnemies()
    {
        std::vector<EnemyEntityBase*> enemies;
        for (const auto& entity : kb::World::getEntities())
            if (auto* enemy = dynamic_cast<EnemyEntityBase*>(entity.get()))
                if (!enemy->isDestroyed())
                    enemies.push_back(enemy);
        return enemies;
    }
};
} // namespace

// Time is played steps, never the clock on the wall: a pause adds nothing. At the player's death the
// wave and the time stop, although the waves keep coming while the GAME OVER picture shows.
TEST_F(RunRecordsTest, TheTallyCountsPlayedStepsAndStopsAtTheDeath)
{
    startByClick();
    run(10.f);
    EXPECT_NEAR(static_cast<double>(tally().steps()), 601.0, 1.0);
    EXPECT_EQ(tally().figures().seconds, 10);
    EXPECT_EQ(tally().figures().wave, game().waveCount());
    EXPECT_GE(game().waveCount(), 5);

    tapKey(sf::Keyboard::Escape);
    ASSERT_TRUE(SceneManager::paused);
    run(30.f);
    tapKey(sf::Keyboard::Escape);
    ASSERT_FALSE(SceneManager::paused);
    EXPECT_NEAR(static_cast<double>(tally().steps()), 602.0, 2.0) << "the pause counted";

    run(2.f);
    const RunFigures atDeath = tally().figures();
    die();
    run(6.f);
    EXPECT_GT(game().waveCount(), atDeath.wave) << "the waves go on";
    EXPECT_EQ(figuresOf(tally().figures()), figuresOf(atDeath));
    EXPECT_EQ(atDeath.seconds, 12);
}

TEST_F(RunRecordsTest, ANewGameStartsFromNothing)
{
    startByClick();
    run(4.f);
    destroyEnemies(2);
    die();
    tapKey(sf::Keyboard::Escape);
    ASSERT_FALSE(game().isPlaying());

    clickAt(mainItemPoint(0));
    ASSERT_TRUE(game().isPlaying());
    EXPECT_EQ(figuresOf(tally().figures()), (Figures{0, 0, 0, 0}));
    EXPECT_TRUE(tally().counting());
    run(3.f);
    EXPECT_EQ(figuresOf(tally().figures()), (Figures{game().waveCount(), 3, 0, 0}));
}

namespace
{
class RunEndingTest;

struct Ending
{
    const char* name;
    bool dies;
    void (*end)(RunEndingTest&);
};

class RunEndingTest : public RunRecordsTest, public ::testing::WithParamInterface<Ending>
{
public:
    using RunRecordsTest::retire;
    using RunRecordsTest::run;
    using RunRecordsTest::tapKey;
};
} // namespace

// However a game ends — dead, or left by the player — the run reaches the records; the enemies cleared
// from the field at the end were not destroyed by the player and do not count.
TEST_P(RunEndingTest, TheRunReachesTheRecordsAndTheClearedEnemiesDoNotCount)
{
    const Ending& ending = GetParam();
    ASSERT_FALSE(std::filesystem::exists(recordsFile()));
    startByClick();
    run(5.f);
    destroyEnemies(2);
    ASSERT_GT(liveEnemies().size(), 0u) << "enemies left on the field";
    if (ending.dies)
        die();
    const RunFigures run = tally().figures();
    ending.end(*this);

    EXPECT_FALSE(tally().underWay());
    EXPECT_GE(run.seconds, 5);
    EXPECT_GT(run.wave, 0);
    EXPECT_EQ(recordsOnDisk(), (Figures{run.wave, run.seconds, 2, 0}));
}

INSTANTIATE_TEST_SUITE_P(
    Endings, RunEndingTest,
    ::testing::Values(Ending{"EscapeAfterDeath", true,
                             [](RunEndingTest& t) { t.tapKey(sf::Keyboard::Escape); }},
                      Ending{"FifteenSecondsAfterDeath", true, [](RunEndingTest& t) { t.run(15.2f); }},
                      Ending{"Retire", false, [](RunEndingTest& t) { t.retire(); }},
                      // The program's end unloads the scenes while the game still runs.
                      Ending{"Quit", false, [](RunEndingTest&) { kb::shutdownServices(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The summary over the GAME OVER picture marks a figure as a new record only when it is more than the
// record an earlier game set; the main menu then shows the records, this run's and the earlier one's.
TEST_F(RunRecordsTest, TheGameOverSummaryMarksOnlyTheFiguresThatBeatTheRecords)
{
    startByClick();
    run(4.f);
    destroyEnemies(3);
    retire();
    const Figures earlier = recordsOnDisk();
    ASSERT_EQ(earlier[2], 3);
    frame();
    EXPECT_EQ(menu().bestRunLine(), runtext::bestLine(game().records().best(Difficulty::Standard)));

    clickAt(mainItemPoint(0));
    run(6.f);
    destroyEnemies(1);
    die();
    frames(30);
    destroyEnemies(2); // after the death: no longer the run's
    frames(30);

    const RunFigures run = tally().figures();
    ASSERT_GT(run.wave, earlier[0]);
    const std::vector<RunSummary::Line> expected = {{"Wave", std::to_string(run.wave), true},
                                                    {"Time", "0:06", true},
                                                    {"Enemies destroyed", "1", false},
                                                    {"Bosses beaten", "0", false}};
    EXPECT_EQ(game().runSummary().shownLines(), expected);
    EXPECT_GT(game().runSummary().shownOpacity(), 0.9f) << "shown with the picture";

    tapKey(sf::Keyboard::Escape);
    frame();
    EXPECT_TRUE(game().runSummary().shownLines().empty()) << "gone with the picture";
    EXPECT_EQ(recordsOnDisk(), (Figures{run.wave, 6, 3, 0}));
    EXPECT_EQ(menu().bestRunLine(), runtext::bestLine(game().records().best(Difficulty::Standard)));
    EXPECT_NE(
        menu().bestRunLine().find("wave " + std::to_string(run.wave) + " \xc2\xb7 0:06 \xc2\xb7 3 destroyed"),
        std::string::npos)
        << menu().bestRunLine();
}

TEST_F(RunRecordsTest, WithoutRecordsTheMainMenuShowsNoBestRun)
{
    frames(3);
    EXPECT_EQ(menu().bestRunLine(), "");
    startByClick();
    run(2.f);
    tapKey(sf::Keyboard::Escape);
    frame();
    EXPECT_EQ(menu().bestRunLine(), "") << "the pause menu is about the game under way";
}

// A replay shows a run that was played before: its summary has no marks and nothing reaches the records
// or the kept replays, until the game is played live again.
TEST_F(RunRecordsTest, ARunWatchedFromAReplayChangesNoRecords)
{
    startByClick();
    run(5.f);
    destroyEnemies(1);
    retire();
    const Figures before = recordsOnDisk();
    ASSERT_EQ(before[1], 5);
    ASSERT_EQ(before[2], 1);
    const std::string lastReplay = game().shelf().lastPath();
    Replay replay;
    std::string reason;
    ASSERT_TRUE(loadReplay(lastReplay, ReplayParts::All, replay, reason)) << reason;
    const std::string kept = test::readText(lastReplay);

    game().watchReplay(replay);
    run(2.f);
    destroyEnemies(3); // more than the record, which would be marked in a live game
    die();
    frames(30);
    ASSERT_EQ(game().runSummary().shownLines().size(), 4u);
    for (const RunSummary::Line& line : game().runSummary().shownLines())
        EXPECT_FALSE(line.newRecord) << line.label;
    for (int i = 0; i < 60 * 20 && game().isPlaying(); ++i)
        step();
    ASSERT_FALSE(game().isPlaying()) << "the replay ran out and the game ended";

    EXPECT_EQ(recordsOnDisk(), before);
    EXPECT_EQ(figuresOf(game().records().best(Difficulty::Standard)), before);
    EXPECT_EQ(test::readText(lastReplay), kept) << "a watched run is not kept";

    frame();
    clickAt(mainItemPoint(0));
    run(7.f);
    retire();
    EXPECT_EQ(recordsOnDisk()[1], 7) << "a live game counts again";
}

// The run is kept when its ship is destroyed, not when the GAME OVER screen is left: a game killed while
// the screen shows (a logout, a crash, a kill) has lost nothing. Leaving then keeps the replay again,
// with the screen's steps, and raises no record twice.
TEST_F(RunRecordsTest, ADestroyedShipsRunIsKeptAtOnceAndTheScreenOnlyShowsIt)
{
    startByClick();
    run(5.f);
    destroyEnemies(2);
    die();
    step(); // the step in which the ship went
    step(); // the next one closes it

    EXPECT_EQ(recordsOnDisk(), figuresOf(tally().figures()));
    EXPECT_EQ(recordsOnDisk()[2], 2);
    Replay atDestruction;
    std::string reason;
    ASSERT_TRUE(loadReplay(game().shelf().lastPath(), ReplayParts::All, atDestruction, reason)) << reason;
    EXPECT_EQ(atDestruction.header.end, RunEnd::ShipDestroyed);
    EXPECT_EQ(atDestruction.summary.enemiesDestroyed, 2u);
    const std::string best = test::readText(game().shelf().bestPath());
    EXPECT_FALSE(best.empty()) << "the best run so far";

    run(2.f);
    std::filesystem::remove(recordsFile()); // would be written again if the run reached the records twice
    tapKey(sf::Keyboard::Escape);           // leaves the GAME OVER screen
    ASSERT_FALSE(game().isPlaying());
    EXPECT_FALSE(std::filesystem::exists(recordsFile()));
    Replay whole;
    ASSERT_TRUE(loadReplay(game().shelf().lastPath(), ReplayParts::All, whole, reason)) << reason;
    EXPECT_EQ(whole.header.end, RunEnd::ShipDestroyed);
    EXPECT_GT(whole.header.steps, atDestruction.header.steps) << "the screen's steps are in the last replay";
    EXPECT_EQ(
        std::vector<StepActions>(whole.actions.begin(), whole.actions.begin() + atDestruction.actions.size()),
        atDestruction.actions);
}

// The line at the top of the screen counts the run as its summary will: played time (a pause adds
// nothing), the wave and the enemies destroyed. Once the run ends the main menu shows it until the next
// game begins.
TEST_F(RunRecordsTest, TheRunLineCountsAsTheSummaryAndTheMenuKeepsTheRunThatEnded)
{
    startByClick();
    run(3.f);
    tapKey(sf::Keyboard::Escape);
    ASSERT_TRUE(menu().pauseMode());
    run(4.f);
    EXPECT_TRUE(game().runLine().shownText().empty()) << "the pause menu shows instead";
    tapKey(sf::Keyboard::Escape);
    ASSERT_FALSE(SceneManager::paused || SceneManager::overlayActive);
    run(2.f);
    destroyEnemies(2);
    frame();
    const std::string line = game().runLine().shownText();
    const RunFigures shown = tally().figures();
    EXPECT_EQ(line, "Wave " + std::to_string(shown.wave) + " \xc2\xb7 0:05 \xc2\xb7 2 destroyed");

    die();
    frames(30);
    EXPECT_TRUE(game().runLine().shownText().empty()) << "the summary takes over";
    const std::vector<RunSummary::Line>& summary = game().runSummary().shownLines();
    ASSERT_EQ(summary.size(), 4u);
    EXPECT_EQ(summary[0].value, std::to_string(shown.wave));
    EXPECT_EQ(summary[1].value, "0:05");
    EXPECT_EQ(summary[2].value, "2");
    EXPECT_EQ(menu().lastRunLine(), "") << "nothing on the menu while the game-over screen shows";

    tapKey(sf::Keyboard::Escape);
    frame();
    EXPECT_EQ(menu().lastRunLine(), runtext::lastLine(tally().figures(), "ship destroyed"));
    clickAt(mainItemPoint(0));
    run(2.f);
    retire();
    frame();
    EXPECT_EQ(menu().lastRunLine().rfind("Last run: wave ", 0), 0u) << menu().lastRunLine();
    EXPECT_NE(menu().lastRunLine().find("0:02 \xc2\xb7 0 destroyed \xc2\xb7 retired"), std::string::npos)
        << menu().lastRunLine();
    clickAt(mainItemPoint(0));
    EXPECT_FALSE(game().lastRun()) << "gone with the next game";
}

TEST_F(RunRecordsTest, TheRunLineCanBeTurnedOff)
{
    preferences::setRunLineShown(false);
    startByClick();
    run(3.f);
    frame();
    EXPECT_EQ(game().runLine().shownText(), "");
}
