#pragma once

#include "Controls/Binding.hpp"

#include <json/value.h>

#include <array>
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
/// No control is bound to two actions, nor twice to one.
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
    /// the wrong type, too many controls of a kind or a control bound twice is reported (once for the
    /// whole object) and that action gets its default (an unknown action is left out).
    static void load();
    /// Writes the table into the settings document (saved with it).
    static void store();
    /// Replaces the table; it must bind no control twice.
    static void set(const Table& table);

    /// Binds `binding` to slot `slot` of `action` (a key slot for a key or mouse button, a pad slot for a
    /// pad control). An action that had it already gives it up: it takes what the slot held before, so
    /// that the two swap. Returns that other action, or the action itself when nothing was swapped.
    static Action assign(Table& table, Action action, int slot, Binding binding);

    /// The action's name in the settings file ("thrustUp", "fire", ...) and on the screen ("Thrust up").
    static const char* name(Action action);
    static const char* title(Action action);
    /// Whether some control is bound twice in `table`, to two actions or to one.
    static bool bindsTwice(const Table& table);

    static std::size_t index(Action action) { return static_cast<std::size_t>(action); }

private:
    static Table m_table;
};
