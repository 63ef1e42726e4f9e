/*
 * Turns key and gamepad presses into a playback speed and a pause flag, and draws both with the
 * time played. Keys arrive as events and the gamepad is polled, but both change the same two
 * fields, which speed() and the status line then read. Pausing leaves the chosen speed alone, so
 * playback goes on at the pace it had. Leaving is only returned as a request, for the caller to
 * carry out.
 */
#include "Replay/ReplayViewer.hpp"

#include "Runs/RunText.hpp"
#include "Ui/MenuStyle.hpp"

#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/Gamepad.hpp>
#include <kobal/System/Input.hpp>

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
// Ascending, since slower() and faster() step to the neighbouring entry; the number keys in
// handleEvent() set these same values directly.
constexpr std::array<int, 3> Speeds = {1, 2, 4};
/// In design pixels of a 1920 x 1080 window: above the interface's bars along the bottom, clear of the boss's
/// bar at the top and of the run's summary under the GAME OVER picture.
constexpr float StatusY = 930.f;
constexpr float KeysY = 966.f;
constexpr float StatusSize = 40.f;
constexpr float KeysSize = 26.f;

// A speed missing from the table gives 3, one past the last index, so callers clamp before they
// index.
int speedIndex(int speed)
{
    return static_cast<int>(std::find(Speeds.begin(), Speeds.end(), speed) - Speeds.begin());
}

// The bounds' left and top count in the origin because a text's glyphs need not start at 0,0. The
// size is cut to whole pixels: 40 in a window 720 high is 26.67, drawn at 26.
sf::Text centred(const sf::Font& font, const std::string& string, float size, sf::Vector2f at)
{
    sf::Text text(sf::String::fromUtf8(string.begin(), string.end()), font, static_cast<unsigned>(size));
    const sf::FloatRect bounds = text.getLocalBounds();
    text.setOrigin(bounds.left + bounds.width / 2.f, bounds.top + bounds.height / 2.f);
    text.setPosition(std::round(at.x), std::round(at.y));
    return text;
}
} // namespace

const char* const ReplayViewer::KeysLine = "Space pause   1 2 4 speed   Esc leave";
const char* const ReplayViewer::PadLine = "Start pause   LB RB speed   B leave";

void ReplayViewer::reset()
{
    m_speed = 1;
    m_paused = false;
}

ReplayViewer::Request ReplayViewer::handleEvent(const sf::Event& event)
{
    if (event.type != sf::Event::KeyPressed)
        return Request::None;
    switch (event.key.code)
    {
    case sf::Keyboard::Escape:
        return Request::Leave;
    case sf::Keyboard::Space:
        m_paused = !m_paused;
        break;
    case sf::Keyboard::Num1:
    case sf::Keyboard::Numpad1:
        m_speed = 1;
        break;
    case sf::Keyboard::Num2:
    case sf::Keyboard::Numpad2:
        m_speed = 2;
        break;
    case sf::Keyboard::Num4:
    case sf::Keyboard::Numpad4:
        m_speed = 4;
        break;
    case sf::Keyboard::Left:
        slower();
        break;
    case sf::Keyboard::Right:
        faster();
        break;
    default:
        break;
    }
    return Request::None;
}

// Each button is tested by itself, so several pressed together all act. Both shoulders at 1× end
// at 2×: slower() stays at 1, then faster() moves on.
ReplayViewer::Request ReplayViewer::followPad()
{
    using kb::Gamepad;
    if (Gamepad::wasPressed(kb::PadButton::Start))
        m_paused = !m_paused;
    if (Gamepad::wasPressed(kb::PadButton::LeftShoulder))
        slower();
    if (Gamepad::wasPressed(kb::PadButton::RightShoulder))
        faster();
    return Gamepad::wasPressed(kb::PadButton::East) ? Request::Leave : Request::None;
}

void ReplayViewer::slower()
{
    // At 1× the index would be -1; the clamp holds it at 0, so the speed stays 1.
    m_speed = Speeds[static_cast<std::size_t>(std::max(speedIndex(m_speed) - 1, 0))];
}

void ReplayViewer::faster()
{
    const int last = static_cast<int>(Speeds.size()) - 1;
    m_speed = Speeds[static_cast<std::size_t>(std::min(speedIndex(m_speed) + 1, last))];
}

std::string ReplayViewer::statusLine(int playedSeconds, int totalSeconds) const
{
    // The sign is spelt as its UTF-8 bytes, which centred() decodes again.
    const std::string pace = m_paused ? "Paused" : std::to_string(m_speed) + "\xc3\x97"; // ×
    return "REPLAY   " + pace + "   " + runtext::clock(playedSeconds) + " / " + runtext::clock(totalSeconds);
}

void ReplayViewer::draw(sf::RenderTarget& target, int playedSeconds, int totalSeconds) const
{
    const kb::FontAsset* font = kb::AssetManager::getFont("powerchord");
    if (!font || !font->get())
        return; // reported when the catalogue was read
    const sf::Vector2f size(target.getSize());
    // Scaled by height alone, with x taken from the middle, so the bar stays centred at any width:
    // in a window 720 high the status line stands at y 620.
    const float scale = size.y / 1080.f;
    const sf::Vector2f shadow(scale, 3.f * scale);
    menustyle::drawText(target,
                        centred(*font->get(), statusLine(playedSeconds, totalSeconds), StatusSize * scale,
                                {size.x / 2.f, StatusY * scale}),
                        1.f, false, false, shadow);
    menustyle::drawText(target,
                        centred(*font->get(), KeysLine, KeysSize * scale, {size.x / 2.f, KeysY * scale}), 1.f,
                        true, false, shadow);
}
