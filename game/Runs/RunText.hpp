#pragma once

#include <string>

struct RunFigures;

/// How the figures of a run read on the screen.
namespace runtext
{
/// A time as a clock shows it: "0:07", "4:12", "1:02:03".
std::string clock(int seconds);
/// The main menu's line of the records, "Best: wave 31 · 7:45 · 512 destroyed", with the bosses beaten
/// after it once one was; empty while there are no records.
std::string bestLine(const RunFigures& best);
/// The main menu's line of the run that just ended, "Last run: wave 4 · 1:12 · 9 destroyed · retired", with
/// `ending` (how it ended) last when there is one.
std::string lastLine(const RunFigures& last, const std::string& ending);
/// `line` ("Best: ...", "Last run: ...") with the difficulty named after its title: "Best on Gentle: ...".
std::string onDifficulty(const std::string& line, const std::string& difficulty);
/// The line of the run under way on the game's screen: "Wave 4 · 1:12 · 9 destroyed".
std::string runLine(const RunFigures& run);
} // namespace runtext
