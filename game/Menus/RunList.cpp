/*
 * Keeps a list of runs with a highlighted line and a scrolling window of m_visible lines from
 * m_first on. The highlight is an index into m_runs, or 0 when there are none, so each access
 * through it tests for an empty list first. Methods that change the runs, the highlight or the
 * visible count end in follow(), which brings the highlight back into view; scroll() just clamps,
 * so the highlight may leave the view until the next such call.
 */
#include "Menus/RunList.hpp"

#include "Runs/Difficulty.hpp"
#include "Runs/RunText.hpp"

#include <kobal/System/Assert.hpp>

#include <algorithm>

// The old place is saved for when the path is empty or gone: place 4 in a list now 3 long becomes
// 2, the last line.
void RunList::show(std::vector<KeptRun> runs, const std::string& highlightedPath)
{
    const std::size_t place = m_highlight;
    m_runs = std::move(runs);
    const auto found = std::find_if(m_runs.begin(), m_runs.end(),
                                    [&](const KeptRun& run) { return run.path == highlightedPath; });
    if (!highlightedPath.empty() && found != m_runs.end())
        m_highlight = static_cast<std::size_t>(found - m_runs.begin());
    else
        m_highlight = m_runs.empty() ? 0 : std::min(place, m_runs.size() - 1);
    follow();
}

RunList::Line RunList::line(std::size_t index) const
{
    KB_ASSERT(index < m_runs.size(), "a line of the list");
    const KeptRun& run = m_runs[index];
    Line line;
    line.when = run.when.empty() ? "earlier" : run.when;
    line.greyed = !run.playable;
    if (!run.readable)
    {
        // An unreadable file has no usable header or summary, so the other columns stay empty.
        line.note = run.problem;
        return line;
    }
    line.difficulty = difficulty::name(run.header.difficulty);
    line.wave = std::to_string(run.summary.wave);
    line.time = runtext::clock(static_cast<int>(run.summary.secondsSurvived));
    line.destroyed = std::to_string(run.summary.enemiesDestroyed);
    line.bosses = std::to_string(run.summary.bossesBeaten);
    // Why a run cannot be watched matters more than its being the best.
    line.note = !run.playable ? run.problem : run.best ? "Best" : "";
    return line;
}

std::string RunList::highlightedPath() const
{
    return m_runs.empty() ? "" : m_runs[m_highlight].path;
}

void RunList::move(int by)
{
    if (m_runs.empty())
        return;
    const auto count = static_cast<long long>(m_runs.size());
    const long long to = ((static_cast<long long>(m_highlight) + by) % count + count) % count;
    m_highlight = static_cast<std::size_t>(to);
    follow();
}

void RunList::highlightLine(std::size_t index)
{
    KB_ASSERT(index < m_runs.size(), "a line of the list");
    if (index >= m_runs.size())
        return;
    m_highlight = index;
    follow();
}

bool RunList::watchable() const
{
    return !m_runs.empty() && m_runs[m_highlight].playable;
}

void RunList::refuseHighlighted(const std::string& reason)
{
    if (m_runs.empty())
        return;
    m_runs[m_highlight].playable = false;
    m_runs[m_highlight].problem = reason;
}

void RunList::removeHighlighted()
{
    if (m_runs.empty())
        return;
    // The next run slides into the freed index, so the highlight needs changing only when the last
    // line was removed.
    m_runs.erase(m_runs.begin() + static_cast<std::ptrdiff_t>(m_highlight));
    m_highlight = m_runs.empty() ? 0 : std::min(m_highlight, m_runs.size() - 1);
    follow();
}

void RunList::setVisibleLines(std::size_t lines)
{
    // At least one line, or follow() could never fit the highlight into the view.
    m_visible = std::max<std::size_t>(lines, 1);
    follow();
}

void RunList::scroll(int by)
{
    const long long first = static_cast<long long>(m_first) + by;
    m_first = first < 0 ? 0 : static_cast<std::size_t>(first);
    clampFirst();
}

void RunList::follow()
{
    // With 10 lines visible from 0, a highlight on 12 moves the first line to 3, so 12 is the last
    // one shown.
    if (m_highlight < m_first)
        m_first = m_highlight;
    else if (m_highlight >= m_first + m_visible)
        m_first = m_highlight + 1 - m_visible;
    clampFirst();
}

void RunList::clampFirst()
{
    // The last first line that still fills the view: 15 for 25 runs and 10 lines. The comparison
    // keeps the unsigned subtraction from wrapping when the list is shorter than the view.
    const std::size_t last = m_runs.size() > m_visible ? m_runs.size() - m_visible : 0;
    m_first = std::min(m_first, last);
}
