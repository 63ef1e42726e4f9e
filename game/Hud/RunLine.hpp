#pragma once

#include "Runs/RunTally.hpp"

#include <string>

namespace sf
{
class RenderTarget;
}

/// The run under way in one small line at the top left of the screen, "Wave 4 · 1:12 · 9 destroyed":
/// the figures the game-over summary will show, counted the same way (RunTally), clear of the boss's bar
/// at the top centre. Drawn in window pixels, in the menus' font and light colour, with a shadow.
class RunLine
{
public:
    /// Draws `run` at `opacity` (0 ... 1); nothing without the menus' font (reported by the catalogue).
    void draw(sf::RenderTarget& target, const RunFigures& run, float opacity);

    /// What the last draw showed; empty when it drew nothing.
    const std::string& shownText() const { return m_shownText; }

private:
    std::string m_shownText;
};
