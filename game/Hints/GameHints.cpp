/*
 * Boils each live step down to a ShipMoment, hands it to the hint book and draws whatever hint the
 * book holds current. Hits and stance changes are found by comparing the ship with the values kept
 * from the step before, so update() has to see each step in order. Preferences remember which
 * hints were seen.
 */
#include "Hints/GameHints.hpp"

#include "Controls/Controls.hpp"
#include "Pickups/Fluxicle.hpp"
#include "Player/PlayerEntity.hpp"
#include "Shared/Preferences.hpp"

#include <kobal/Game/World.hpp>
#include <kobal/System/Gamepad.hpp>
#include <kobal/System/Input.hpp>
#include <kobal/System/Math.hpp>

#include <algorithm>

namespace
{
bool pickupInField()
{
    const auto& entities = kb::World::getEntities();
    return std::any_of(entities.begin(), entities.end(),
                       [](const auto& entity)
                       { return dynamic_cast<const Fluxicle*>(entity.get()) != nullptr; });
}

/// The gamepad was used last, and is there.
bool padInUse()
{
    return kb::Input::pointer() == kb::Input::Pointer::Gamepad && kb::Gamepad::connected();
}
} // namespace

// With hints turned off every hint passes for seen, so none comes due and a waiting one is
// skipped.
GameHints::GameHints()
    : m_book([](Hint hint) { return !preferences::hintsOn() || preferences::hintSeen(hints::name(hint)); },
             [](Hint hint) { preferences::markHintSeen(hints::name(hint)); })
{
}

void GameHints::reset()
{
    m_book.reset();
    m_secondsFlying = 0.f;
    m_hitsSeen = 0;
    m_stance = Stance::Green;
}

void GameHints::update(float seconds, const PlayerEntity& ship, bool bossFighting, float rimShowsWithin)
{
    if (ship.m_dead || ship.m_state != PlayerState::Playing)
    {
        // Keeps the baselines level while out of play, or the first step back would report an old
        // hit or stance change.
        m_hitsSeen = ship.m_hits.count;
        m_stance = ship.m_stance;
        return;
    }
    m_secondsFlying += seconds;
    ShipMoment moment;
    moment.secondsFlying = m_secondsFlying;
    moment.energyRatio = ship.m_energyRatio;
    moment.energyFalling = ship.m_energyRatio < ship.m_prevEnergyRatio;
    moment.fluxRatio = ship.m_fluxRatio;
    moment.hit = ship.m_hits.count != m_hitsSeen;
    moment.stanceChanged = ship.m_stance != m_stance;
    const StepActions& actions = controls::stepActions();
    moment.moveAsked = actions.lash || actions.charge;
    moment.fading = ship.isFading();
    // The seen check comes first, sparing the walk over all entities once this hint has shown.
    moment.pickupNear = !preferences::hintSeen(hints::name(Hint::Pickups)) && pickupInField();
    moment.nearRim = kb::math::length(ship.worldPosition()) >= PlayerEntity::ArenaRadius - rimShowsWithin;
    moment.bossFighting = bossFighting;
    m_hitsSeen = ship.m_hits.count;
    m_stance = ship.m_stance;
    m_book.update(seconds, moment);
}

void GameHints::draw(sf::RenderTarget& target, bool shown)
{
    // Hiding passes an empty text, which also clears shownText(); the book's clock runs on in
    // update().
    const std::optional<Hint> hint = shown ? m_book.current() : std::nullopt;
    m_panel.draw(target, hint ? hints::text(*hint, padInUse()) : std::string(), m_book.opacity());
}
