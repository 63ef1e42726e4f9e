/*
 * Compares the text the runtext functions build from run figures and seconds with exact expected
 * strings. Tables cover the clock and the best line; the last test passes the result of one
 * function into the next, as bestLine or lastLine into onDifficulty. No window or World is needed.
 */
#include "Runs/RunText.hpp"
#include "Runs/RunTally.hpp"

#include <gtest/gtest.h>

TEST(RunTextTest, TimesReadAsAClockWithHoursOnlyOnceThereAreAny)
{
    const struct
    {
        int seconds;
        // Minutes get a leading zero only behind hours: 3723 is 3600 + 2 * 60 + 3 and reads
        // 1:02:03, while 252 reads 4:12. Negative seconds read as zero.
        const char* shown;
    } cases[] = {{0, "0:00"},       {7, "0:07"},       {252, "4:12"},         {3599, "59:59"},
                 {3600, "1:00:00"}, {3723, "1:02:03"}, {360000, "100:00:00"}, {-5, "0:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(runtext::clock(c.seconds), c.shown) << c.seconds;
}

TEST(RunTextTest, TheBestLineNamesTheBossesOnlyOnceOneWasBeatenAndIsEmptyWithoutRecords)
{
    const struct
    {
        // Filled by position as wave, seconds, destroyed, bosses, so reordering the fields of
        // RunFigures would break these rows. One figure above zero is enough for a line.
        RunFigures best;
        const char* line;
    } cases[] = {
        {{0, 0, 0, 0}, ""},
        {{31, 465, 512, 0}, "Best: wave 31 \xc2\xb7 7:45 \xc2\xb7 512 destroyed"},
        {{0, 3, 0, 0}, "Best: wave 0 \xc2\xb7 0:03 \xc2\xb7 0 destroyed"},
        {{62, 130, 900, 1}, "Best: wave 62 \xc2\xb7 2:10 \xc2\xb7 900 destroyed \xc2\xb7 1 boss beaten"},
        {{124, 4000, 2000, 2},
         "Best: wave 124 \xc2\xb7 1:06:40 \xc2\xb7 2000 destroyed \xc2\xb7 2 bosses beaten"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(runtext::bestLine(c.best), c.line);
}

TEST(RunTextTest, TheMenusLinesOfARunNameHowItEndedAndTheDifficultyAfterTheirTitle)
{
    RunFigures run;
    run.wave = 4;
    run.seconds = 72;
    run.destroyed = 9;
    EXPECT_EQ(runtext::runLine(run), "Wave 4 \xc2\xb7 1:12 \xc2\xb7 9 destroyed");
    EXPECT_EQ(runtext::lastLine(run, "retired"),
              "Last run: wave 4 \xc2\xb7 1:12 \xc2\xb7 9 destroyed \xc2\xb7 retired");
    run.bosses = 1;
    EXPECT_EQ(runtext::onDifficulty(runtext::lastLine(run, ""), "Gentle"),
              "Last run on Gentle: wave 4 \xc2\xb7 1:12 \xc2\xb7 9 destroyed \xc2\xb7 1 boss beaten");
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // alone.
    EXPECT_EQ(runtext::onDifficulty(runtext::bestLine(run), "Gentle").rfind("Best on Gentle: wave 4", 0), 0u);
    EXPECT_EQ(runtext::onDifficulty("", "Gentle"), "") << "no records, no line";
}
