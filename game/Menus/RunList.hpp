#pragma once

#include "Replay/ReplayShelf.hpp"

#include <string>
#include <vector>

/// What the Runs screen lists, apart from how it is drawn: the kept runs newest first, each as the texts of
/// its line, the highlighted one, and the part of the list that fits the screen.
class RunList
{
public:
    /// The texts of one line, column by column.
    struct Line
    {
        std::string when;       ///< "2027-01-04 20:15", or "earlier" for a file of unknown date
        std::string difficulty; ///< "Standard", "Gentle"; empty when unreadable
        std::string wave;
        std::string time; ///< "4:12"
        std::string destroyed;
        std::string bosses;
        /// "Best" for the best run; for one that cannot be watched, why.
        std::string note;
        /// Cannot be watched: drawn greyed.
        bool greyed = false;
    };

    /// The list of `runs` (newest first, as ReplayShelf::list gives them); the highlight stays on the run
    /// at `highlightedPath` when it is still there, else on the same place, and the first line when the
    /// list was empty.
    void show(std::vector<KeptRun> runs, const std::string& highlightedPath = "");

    std::size_t size() const { return m_runs.size(); }
    bool empty() const { return m_runs.empty(); }
    const KeptRun& run(std::size_t index) const { return m_runs[index]; }
    Line line(std::size_t index) const;

    /// The line highlighted; 0 for an empty list.
    std::size_t highlight() const { return m_highlight; }
    /// The path of the highlighted run; empty for an empty list.
    std::string highlightedPath() const;
    /// Moves the highlight `by` lines, wrapping round the ends.
    void move(int by);
    /// Puts the highlight on line `index`, which must exist.
    void highlightLine(std::size_t index);
    /// Whether the highlighted run can be watched.
    bool watchable() const;
    /// The highlighted run turned out not to play, for `reason` (one line): it is greyed with it.
    void refuseHighlighted(const std::string& reason);
    /// Takes out the highlighted line; the highlight goes to the line after it, or the last.
    void removeHighlighted();

    /// How many lines the screen shows at once; the shown part keeps the highlight in it.
    void setVisibleLines(std::size_t lines);
    std::size_t visibleLines() const { return m_visible; }
    /// The first line shown.
    std::size_t firstShown() const { return m_first; }
    /// Scrolls the shown part `by` lines (the mouse wheel), the highlight left where it is.
    void scroll(int by);

private:
    /// The shown part moves as little as it must to hold the highlight.
    void follow();
    void clampFirst();

    std::vector<KeptRun> m_runs;
    std::size_t m_highlight = 0;
    std::size_t m_first = 0;
    std::size_t m_visible = 1;
};
