#pragma once

#include "Controls/Binding.hpp"

#include <json/value.h>

#include <array>
#include <optional>
#include <string>

/// What the player can do in a fight, each through the controls bound to it.
enum class Action
{
    ThrustUp,
    ThrustDown,
    ThrustLeft,
    ThrustRight,
    Fire,
    Charge,
    Lash,
    Fade,
    Stance,
    Pause,
};
inline constexpr int ActionCount = 10;

/// The controls bound to one action: up to two keys or mouse buttons, and up to two pad controls.
struct ActionBindings
{
    static constexpr int Slots = 2;
    std::array<Binding, Slots> keys{};
    std::array<Binding, Slots> pad{};

    bool operator==(const ActionBindings& other) const { return keys == other.keys && pad == other.pad; }
    bool operator!=(const ActionBindings& other) const { return !(*this == other); }
};

/// The table of every action's controls, kept in the settings file's "controls" object:
///
///     "controls": {"fire": ["Mouse:Left", "Pad:RightTrigger"], "fade": ["LShift", "RShift", "Pad:East"],
///     ...}
///
/// No control is bound to two actions, nor twice to one. Every action keeps a key or a mouse button (the
/// pad may be unplugged), and none takes a control that belongs to something else than a fight (see
/// mayHold).
class Bindings
{
public:
    using Table = std::array<ActionBindings, ActionCount>;

    /// The controls a new player has: W/A/S/D and the left stick, the mouse buttons, E, Shift, Space,
    /// Escape, and the pad's triggers and face buttons.
    static const Table& defaults();
    static const Table& current() { return m_table; }
    static const ActionBindings& of(Action action) { return m_table[index(action)]; }

    /// Reads the table from the settings document (kb::Settings::root), repairing it there: a missing
    /// "controls" object or action gets its default; an unknown action, an unknown control name, a value of
    /// the wrong type, an empty list, too many controls of a kind, a control the action may not hold or a
    /// control bound twice is reported (once for the whole object) and that action gets its default (an
    /// unknown action is left out).
    static void load();
    /// Writes the table into the settings document (saved with it).
    static void store();
    /// Replaces the table; it must bind no control twice and hold only what mayHold allows.
    static void set(const Table& table);

    /// Whether `action` may be bound to `binding`. F11 switches the screen mode and F12 keeps a screenshot,
    /// whatever is bound, so nothing takes them. Escape always pauses and is every menu's way back: only the
    /// pause may list it. The pause takes no mouse button, whose clicks the pause menu needs.
    static bool mayHold(Action action, Binding binding);

    /// Binds `binding` to slot `slot` of `action` (a key slot for a key or mouse button, a pad slot for a
    /// pad control); the action must be allowed to hold it. An action that had it already gives it up: it
    /// takes what the slot held before, so that the two swap, or nothing when it may not hold that. Returns
    /// that other action, or the action itself when nothing was swapped; none, leaving the table as it
    /// was, when the other action would be left without a key or mouse button.
    static std::optional<Action> assign(Table& table, Action action, int slot, Binding binding);

    /// The action's name in the settings file ("thrustUp", "fire", ...) and on the screen ("Thrust up").
    static const char* name(Action action);
    static const char* title(Action action);
    /// Whether some control is bound twice in `table`, to two actions or to one.
    static bool bindsTwice(const Table& table);

    static std::size_t index(Action action) { return static_cast<std::size_t>(action); }

private:
    static Table m_table;
};
