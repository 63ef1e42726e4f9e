/*
 * Text gathers in one shared stream until a flush sends it out at a level, and these tests check
 * where it ends up. Tests that declare a Reports object read the delivered level and text from it.
 * The last two declare none, so the default sink writes to standard error, which is captured and
 * compared. Since the stream outlives each test, a flush has to empty it or the text would run
 * into the next message.
 */
#include "support/Reports.hpp"

#include <kobal/System/Log.hpp>
#include <kobal/System/Platform.hpp>

#include <gtest/gtest.h>

using kb::Log;

TEST(LogTest, MessagesWrittenBeforeOneFlushArriveTogether)
{
    test::Reports reports;
    Log::stream << "Unable to load texture: "
                << "data/a.png";
    Log::stream << " and more";
    Log::flush(Log::Error);

    ASSERT_EQ(reports.all().size(), 1u);
    EXPECT_EQ(reports.all()[0].level, Log::Error);
    EXPECT_EQ(reports.all()[0].text, "Unable to load texture: data/a.png and more");
    EXPECT_TRUE(Log::stream.str().empty());
}

TEST(LogTest, ConsoleLevelPrintsAndEmptiesTheStream)
{
    test::Reports reports;
    testing::internal::CaptureStdout();
    Log::stream << "hello " << 42;
    // The console level adds the line end and goes to standard output, past the Reports object.
    Log::flush(Log::Console);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "hello 42\n");
    EXPECT_TRUE(reports.all().empty());
    EXPECT_TRUE(Log::stream.str().empty());
}

TEST(LogTest, LevelAboveErrorShowsNothingButStillEmptiesTheStream)
{
    test::Reports reports;
    Log::stream << "lost";
    Log::flush(4);
    EXPECT_TRUE(reports.all().empty());
    // If the flush at level 4 had kept its text, the next report would read "lostnext".
    Log::stream << "next";
    Log::flush(Log::Info);
    ASSERT_EQ(reports.all().size(), 1u);
    EXPECT_EQ(reports.all()[0].text, "next");
}

TEST(LogTest, WithoutDialogsTheDefaultSinkWritesCaptionAndTextToStandardError)
{
    ASSERT_TRUE(kb::platform::isNonInteractive()) << "tests must run with ORVANE_NONINTERACTIVE set";
    testing::internal::CaptureStderr();
    Log::stream << "Parse error in settings file, resetting to defaults.";
    Log::flush(Log::Error);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Error: Parse error in settings file, resetting to defaults.\n");
}

TEST(LogTest, TheDefaultSinkShowsEachDistinctReportOnceAndOnlyLogsItsRepeats)
{
    testing::internal::CaptureStderr();
    // The repeat comes third, after a different report, so a sink that remembered just the latest
    // one would fail here.
    for (const char* text : {"Unable to set renderer texture! Asset ID: rock", "Another report",
                             "Unable to set renderer texture! Asset ID: rock"})
    {
        Log::stream << text;
        Log::flush(Log::Error);
    }
    Log::stream << "Unable to set renderer texture! Asset ID: rock";
    Log::flush(Log::Warning); // another level is another report
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Error: Unable to set renderer texture! Asset ID: rock\n"
              "Error: Another report\n"
              "Error (repeated): Unable to set renderer texture! Asset ID: rock\n"
              "Warning: Unable to set renderer texture! Asset ID: rock\n");
}
