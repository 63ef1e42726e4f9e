/*
 * Checks RunList by itself on made-up runs, with no window and no replay files. A test fills the
 * list with show(), changes it with move(), scroll() or removeHighlighted(), and reads back the
 * highlight, the first shown line or a line's texts. The highlight and the shown part are separate
 * state: moving the highlight can pull the shown part along, while the wheel leaves the highlight
 * where it is.
 */
#include "Menus/RunList.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Paths count up from "run0", and both flags are set, so a test clears them only for the runs that
// must not be watchable.
std::vector<KeptRun> runs(std::size_t count)
{
    std::vector<KeptRun> list(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        list[i].path = "run" + std::to_string(i);
        list[i].readable = list[i].playable = true;
    }
    return list;
}

// The shown part follows the highlight as little as it must, both ways round the ends; the wheel moves it
// alone, never past either end.
TEST(RunListTest, TheShownPartFollowsTheHighlightAndTheWheelStaysWithinTheList)
{
    const struct
    {
        const char* what;
        std::vector<int> moves;
        int wheel;
        std::size_t highlight, first;
    } cases[] = {
        {"down within the screen", {1, 1}, 0, 2, 0},
        {"down past the screen's last line", {1, 1, 1, 1, 1}, 0, 5, 1},
        {"up round the top to the last run", {-1}, 0, 9, 5},
        {"down round the bottom to the first", {-1, 1}, 0, 0, 0},
        {"the wheel down, the highlight left", {}, 3, 0, 3},
        {"the wheel stops at the end", {}, 40, 0, 5},
        {"the wheel stops at the top", {-1}, -40, 9, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        RunList list;
        list.show(runs(10));
        list.setVisibleLines(5);
        for (const int move : c.moves)
            list.move(move);
        // Comes after the moves: in the last case the highlight wraps to 9, and the wheel then
        // leaves it out of sight.
        list.scroll(c.wheel);
        EXPECT_EQ(list.highlight(), c.highlight);
        EXPECT_EQ(list.firstShown(), c.first);
    }
}

TEST(RunListTest, TheHighlightKeepsToItsRunOrItsPlaceWhenTheListChanges)
{
    RunList list;
    list.show(runs(4));
    list.move(2);
    std::vector<KeptRun> newer = runs(4);
    newer.insert(newer.begin(), KeptRun{});
    newer.front().path = "a run played since";
    list.show(newer, "run2");
    EXPECT_EQ(list.highlightedPath(), "run2");

    list.removeHighlighted();
    EXPECT_EQ(list.highlightedPath(), "run3") << "the line after the deleted one";
    list.removeHighlighted();
    EXPECT_EQ(list.highlightedPath(), "run1") << "the last line, once the deleted one was last";
    // The path is not in the new list and the old line number is past its end, so the highlight
    // falls back to the only line.
    list.show(runs(1), "gone");
    EXPECT_EQ(list.highlight(), 0u);
    list.removeHighlighted();
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(list.watchable());
    list.move(1); // nothing to move on
    EXPECT_EQ(list.highlightedPath(), "");
}

TEST(RunListTest, ALineSaysWhatTheRunWasOrWhyItCannotBeWatched)
{
    std::vector<KeptRun> list = runs(3);
    list[0].when = "2027-01-04 20:15";
    list[0].best = true;
    list[0].header.difficulty = Difficulty::Gentle;
    // The second number is the time in seconds: 125 is 2 x 60 + 5, shown as 2:05.
    list[0].summary = {12, 125, 40, 1};
    list[1].playable = false;
    list[1].problem = "This replay was recorded with Orvane 0.0; this is Orvane 0.1.";
    list[1].best = true;
    list[2].readable = list[2].playable = false;
    list[2].problem = "The file is cut short.";
    RunList shown;
    shown.show(list);

    const RunList::Line best = shown.line(0);
    EXPECT_EQ(best.when, "2027-01-04 20:15");
    EXPECT_EQ(best.difficulty, "Gentle");
    EXPECT_EQ(best.wave + " " + best.time + " " + best.destroyed + " " + best.bosses, "12 2:05 40 1");
    EXPECT_EQ(best.note, "Best");
    EXPECT_FALSE(best.greyed);
    EXPECT_EQ(shown.line(1).note, list[1].problem) << "why it cannot be watched comes before a record";
    EXPECT_TRUE(shown.line(1).greyed);
    EXPECT_EQ(shown.line(2).when, "earlier") << "a file of unknown date";
    EXPECT_TRUE(shown.line(2).difficulty.empty());
    EXPECT_EQ(shown.line(2).note, list[2].problem);
}
} // namespace
