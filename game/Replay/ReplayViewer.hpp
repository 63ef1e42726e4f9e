#pragma once

#include <SFML/Window/Event.hpp>

#include <string>

namespace sf
{
class RenderTarget;
} // namespace sf

/// What whoever watches a replay can do with it, and the bar that tells them: the replay plays at 1×, 2×
/// or 4× its speed, or stands paused, and can be left for the main menu. The keys: Space pauses and goes
/// on, 1, 2 and 4 (or Left and Right) choose the speed, Escape leaves; on a gamepad Start pauses, the
/// shoulder buttons choose the speed and East (B / Circle) leaves. The bar shows the controls of the
/// device used last under "REPLAY", with how far the replay has come.
class ReplayViewer
{
public:
    enum class Request
    {
        None,
        Leave
    };

    /// Back to 1×, playing: for every replay that starts.
    void reset();
    Request handleEvent(const sf::Event& event);
    /// The gamepad's presses, read whether or not the game steps (a paused replay makes no steps).
    Request followPad();

    /// Steps the game makes per step of the wall clock: 0 while paused.
    float speed() const { return m_paused ? 0.f : static_cast<float>(m_speed); }
    bool paused() const { return m_paused; }

    /// "REPLAY  2×  1:23 / 5:40", or "REPLAY  Paused  1:23 / 5:40".
    std::string statusLine(int playedSeconds, int totalSeconds) const;
    static const char* const KeysLine;
    static const char* const PadLine;
    /// The bar above the interface along the bottom of the window, in the menus' font and colours.
    void draw(sf::RenderTarget& target, int playedSeconds, int totalSeconds) const;

private:
    void slower();
    void faster();

    int m_speed = 1;
    bool m_paused = false;
};
