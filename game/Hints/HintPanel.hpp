#pragma once

#include <string>

namespace sf
{
class RenderTarget;
}

/// Where a hint shows: a small dark panel of its own near the top of the screen, under the boss's bar and
/// clear of the message line, with the hint's one or two lines centred on it. Drawn in window pixels
/// from a 1920 x 1080 design, in the menus' font.
class HintPanel
{
public:
    /// Draws `text` (UTF-8, lines split by '\n') at `opacity` (0 ... 1); nothing without the menus' font
    /// (reported by the catalogue) or at no opacity.
    void draw(sf::RenderTarget& target, const std::string& text, float opacity);

    /// What the last draw showed; empty when it drew nothing.
    const std::string& shownText() const { return m_shownText; }

private:
    std::string m_shownText;
};
