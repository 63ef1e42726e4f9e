/*
 * Runs a waiting list with one place on the screen. Each update ages the waiting hints, adds those
 * whose moment has come, ends the current hint when its time is up and, after the pause, starts
 * the next by precedence. One clock serves both the showing and the pause, so it restarts at each
 * change between them.
 */
#include "Hints/HintBook.hpp"

#include <utility>

namespace
{
/// The order in which hints that are due at once show: what matters now before what can wait.
constexpr std::array<Hint, HintCount> Precedence = {
    Hint::Boss,    Hint::Overload, Hint::Rim,  Hint::Energy,     Hint::Flux,
    Hint::Stances, Hint::MoveCost, Hint::Fade, Hint::FluxDamage, Hint::Pickups,
};

std::size_t slot(Hint hint)
{
    return static_cast<std::size_t>(hint);
}
} // namespace

HintBook::HintBook(std::function<bool(Hint)> seen, std::function<void(Hint)> markSeen)
    : m_seen(std::move(seen)), m_markSeen(std::move(markSeen))
{
    reset();
}

// Hints already seen stay seen, as that record is kept behind the callbacks.
void HintBook::reset()
{
    m_due.fill(false);
    m_waited.fill(0.f);
    m_current.reset();
    m_clock = GapSeconds; // the first hint may show at once
}

bool HintBook::momentOf(Hint hint, const ShipMoment& moment)
{
    switch (hint)
    {
    case Hint::Energy:
        return moment.secondsFlying >= 2.f;
    case Hint::Flux:
        return moment.fluxRatio >= 0.33f && moment.energyFalling;
    case Hint::Overload:
        return moment.fluxRatio >= 0.85f;
    case Hint::FluxDamage:
        // A hit lowers the threshold: at flux 0.5 the hint waits for a hit, at 0.6 it needs none.
        return (moment.hit && moment.fluxRatio >= 0.4f) || moment.fluxRatio >= 0.6f;
    case Hint::Stances:
        return moment.stanceChanged;
    case Hint::MoveCost:
        return moment.moveAsked;
    case Hint::Fade:
        return moment.fading;
    case Hint::Pickups:
        return moment.pickupNear;
    case Hint::Rim:
        return moment.nearRim;
    case Hint::Boss:
        return moment.bossFighting;
    }
    return false;
}

void HintBook::update(float seconds, const ShipMoment& moment)
{
    for (int i = 0; i < HintCount; ++i)
    {
        const Hint hint = static_cast<Hint>(i);
        bool& due = m_due[slot(hint)];
        float& waited = m_waited[slot(hint)];
        waited = due ? waited + seconds : 0.f;
        // A hint behind one other waits about 7 + 1.5 = 8.5 seconds and gets its turn; behind two,
        // about 17, it is dropped. If its moment still holds, the next check makes it due again in
        // the same step.
        if (due && waited > DueSeconds)
            due = false;
        if (!due && m_current != hint && momentOf(hint, moment) && !m_seen(hint))
            due = true;
    }
    m_clock += seconds;
    if (m_current && m_clock >= ShowSeconds)
    {
        m_current.reset();
        m_clock = 0.f;
    }
    if (m_current || m_clock < GapSeconds)
        return;
    // Asks about seen hints again, since the answer may have changed while the hint waited.
    if (const std::optional<Hint> next = nextDue())
    {
        m_due[slot(*next)] = false;
        m_current = next;
        m_clock = 0.f;
        m_markSeen(*next);
    }
}

std::optional<Hint> HintBook::nextDue() const
{
    for (const Hint hint : Precedence)
        if (m_due[slot(hint)] && !m_seen(hint))
            return hint;
    return std::nullopt;
}

float HintBook::opacity() const
{
    if (!m_current)
        return 0.f;
    // At 0.2 s `in` is 0.5, at 6.8 s `out` is 0.5; the smaller one counts, and between the fades
    // both exceed 1 and are clamped.
    const float in = m_clock / FadeSeconds;
    const float out = (ShowSeconds - m_clock) / FadeSeconds;
    const float shown = in < out ? in : out;
    return shown < 0.f ? 0.f : shown > 1.f ? 1.f : shown;
}
