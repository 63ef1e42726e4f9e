#pragma once

#include <kobal/System/TimeSource.hpp>

#include <SFML/Graphics/Rect.hpp>

#include <string>

namespace sf
{
class RenderTarget;
}

/// The line that says for a moment whether a screenshot was kept, "Screenshot saved: <name>", at the top
/// right of the screen, where the run line's counterpart would be: light, or amber when it was not saved.
/// It holds for two seconds, then fades in half a second, on the wall clock: a paused game or a replay
/// watched at 4x shows it as long. Drawn after the frame is captured, so no screenshot holds it.
class ScreenshotNotice
{
public:
    static constexpr float HoldSeconds = 2.f;
    static constexpr float FadeSeconds = 0.5f;

    /// Shows `text` from now on, in place of the line shown before.
    void show(std::string text, bool failed);
    /// Draws the line while it lasts; nothing without the menus' font (reported by the catalogue).
    void draw(sf::RenderTarget& target);

    /// 1 while the line holds, 0 once it has faded or before anything was shown.
    float opacity() const;
    const std::string& text() const { return m_text; }
    /// Where the last draw put the line, in window pixels; empty when it drew nothing.
    const sf::FloatRect& drawnBounds() const { return m_drawnBounds; }

private:
    std::string m_text;
    bool m_failed = false;
    kb::WallClock m_shown;
    sf::FloatRect m_drawnBounds;
};
