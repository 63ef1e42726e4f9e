#pragma once

#include "Hints/Hint.hpp"

#include <array>
#include <functional>
#include <optional>

/// What the hints look at in one step of a live game: the ship and the fight around it.
struct ShipMoment
{
    /// Seconds since the ship came under the player's control in this game.
    float secondsFlying = 0.f;
    float energyRatio = 1.f;
    /// The energy fell in this step.
    bool energyFalling = false;
    float fluxRatio = 0.f;
    /// The ship took a hit in this step.
    bool hit = false;
    /// A stance change completed in this step.
    bool stanceChanged = false;
    /// The lash or the charge was asked for in this step, whether it started or was refused.
    bool moveAsked = false;
    bool fading = false;
    /// A flux pickup is on its way to the ship.
    bool pickupNear = false;
    /// The arena's force field shows: the ship is near the rim.
    bool nearRim = false;
    bool bossFighting = false;
};

/// Decides which hint shows, and when. A hint comes due at its moment and shows once, for ShowSeconds,
/// one at a time, with a pause between two; what comes due meanwhile waits its turn, the urgent ones
/// (the boss, near full flux, the rim) first. One that waited DueSeconds is dropped unseen, since its
/// moment has passed: it comes due again at its next moment. A hint already seen, in this game or an
/// earlier one (asked through `seen`), never shows again.
class HintBook
{
public:
    static constexpr float ShowSeconds = 7.f;
    static constexpr float FadeSeconds = 0.4f;
    static constexpr float GapSeconds = 1.5f;
    static constexpr float DueSeconds = 12.f;

    /// `seen`: whether a hint showed already; `markSeen`: called once as each hint starts to show.
    HintBook(std::function<bool(Hint)> seen, std::function<void(Hint)> markSeen);

    /// A new game: nothing due, nothing showing.
    void reset();
    /// One step of `seconds` of a live game, unpaused, with the ship at `moment`.
    void update(float seconds, const ShipMoment& moment);

    /// The hint on the screen, if any.
    std::optional<Hint> current() const { return m_current; }
    /// How visible the current hint is, 0 ... 1: it fades in and out.
    float opacity() const;

private:
    /// Whether `hint`'s moment is in `moment`.
    static bool momentOf(Hint hint, const ShipMoment& moment);
    std::optional<Hint> nextDue() const;

    std::function<bool(Hint)> m_seen;
    std::function<void(Hint)> m_markSeen;
    std::array<bool, HintCount> m_due{};
    /// How long each due hint has waited.
    std::array<float, HintCount> m_waited{};
    std::optional<Hint> m_current;
    /// How long the current hint has shown, or how long since the last one went.
    float m_clock = 0.f;
};
