/*
 * Builds the texts for a run's figures: three line builders share clock() and the dot, and
 * onDifficulty() reworks a finished line by its first colon, so a title's colon must come before
 * any time.
 */
#include "Runs/RunText.hpp"

#include "Runs/RunTally.hpp"

#include <cstdio>

namespace
{
const char* const Dot = " \xc2\xb7 "; // a middle dot between spaces
} // namespace

namespace runtext
{
std::string clock(int seconds)
{
    seconds = seconds > 0 ? seconds : 0;
    char text[32];
    // 3723 seconds give 1, 62 % 60 = 2 and 3, so "1:02:03"; under an hour the minutes stay
    // unpadded, as in "4:12".
    if (seconds >= 3600)
        std::snprintf(text, sizeof text, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    else
        std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

std::string onDifficulty(const std::string& line, const std::string& difficulty)
{
    // Later colons belong to the time. A line without one, such as the empty bestLine(), comes
    // back unchanged.
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos)
        return line;
    return line.substr(0, colon) + " on " + difficulty + line.substr(colon);
}

std::string runLine(const RunFigures& run)
{
    return "Wave " + std::to_string(run.wave) + Dot + clock(run.seconds) + Dot +
           std::to_string(run.destroyed) + " destroyed";
}

std::string lastLine(const RunFigures& last, const std::string& ending)
{
    std::string line = "Last run: wave " + std::to_string(last.wave) + Dot + clock(last.seconds) + Dot +
                       std::to_string(last.destroyed) + " destroyed";
    if (last.bosses > 0)
        line += Dot + std::to_string(last.bosses) + (last.bosses == 1 ? " boss beaten" : " bosses beaten");
    if (!ending.empty())
        line += Dot + ending;
    return line;
}

std::string bestLine(const RunFigures& best)
{
    // One figure above zero is enough for the line, since each record is kept on its own; the
    // others then show as 0.
    if (best.wave <= 0 && best.seconds <= 0 && best.destroyed <= 0 && best.bosses <= 0)
        return "";
    std::string line = "Best: wave " + std::to_string(best.wave) + Dot + clock(best.seconds) + Dot +
                       std::to_string(best.destroyed) + " destroyed";
    if (best.bosses > 0)
        line += Dot + std::to_string(best.bosses) + (best.bosses == 1 ? " boss beaten" : " bosses beaten");
    return line;
}
} // namespace runtext
