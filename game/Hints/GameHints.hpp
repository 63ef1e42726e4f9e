#pragma once

#include "Hints/HintBook.hpp"
#include "Hints/HintPanel.hpp"

#include "Player/Stance.hpp"

namespace sf
{
class RenderTarget;
}
class PlayerEntity;

/// The hints of a live game: what the ship goes through, step by step, decides which rule the player is
/// taught next (HintBook), and the hint shows in its panel. The hints seen are kept in settings.cfg, and
/// the "Hints" setting turns them off. A watched replay shows none: the game scene never asks.
///
/// It only looks: nothing of the game changes for a hint, so a game plays the same with hints on or off.
class GameHints
{
public:
    GameHints();

    /// A new game: nothing due, nothing showing.
    void reset();
    /// One unpaused step of a live game, `seconds` long, with `ship` as it stands after the step,
    /// `bossFighting` whether a boss fight is on, and `rimShowsWithin` how near the arena's rim its force
    /// field shows, in pixels.
    void update(float seconds, const PlayerEntity& ship, bool bossFighting, float rimShowsWithin);
    /// Draws the current hint, if any, in window pixels, unless `shown` is false.
    void draw(sf::RenderTarget& target, bool shown);

    /// The hint on the screen, if any.
    std::optional<Hint> current() const { return m_book.current(); }
    /// The text the last draw showed; empty when none.
    const std::string& shownText() const { return m_panel.shownText(); }

private:
    HintBook m_book;
    HintPanel m_panel;
    float m_secondsFlying = 0.f;
    int m_hitsSeen = 0;
    Stance m_stance = Stance::Green;
};
