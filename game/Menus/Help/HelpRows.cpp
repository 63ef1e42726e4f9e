/*
 * Turns the table of bindings into the rows of the controls panel, each with a label, key caps and
 * pad caps. helpRows is the way in: it builds Move from the four thrust actions together and Aim
 * from fixed caps, and leaves the rest to actionRow, which reads one action's slots. Nothing is
 * kept between calls, so the rows have to be built again once the table changes.
 */
#include "Menus/Help/HelpRows.hpp"

using kb::PadButton;
namespace caps = helpcaps;

namespace
{
// W, A, S, D: the order the keys lie on a keyboard.
constexpr Action MoveOrder[4] = {Action::ThrustUp, Action::ThrustLeft, Action::ThrustDown,
                                 Action::ThrustRight};
// Must keep the order of MoveOrder (up, left, down, right), because movesAlong pairs the two
// arrays by index.
constexpr PadButton LeftStick[4] = {PadButton::LeftStickUp, PadButton::LeftStickLeft,
                                    PadButton::LeftStickDown, PadButton::LeftStickRight};
constexpr PadButton Dpad[4] = {PadButton::DpadUp, PadButton::DpadLeft, PadButton::DpadDown,
                               PadButton::DpadRight};

bool holds(const ActionBindings& action, Binding binding)
{
    const auto& slots = binding.isPad() ? action.pad : action.keys;
    return slots[0] == binding || slots[1] == binding;
}

/// Whether every thrust action is bound to its own direction of four pad controls (up, left, down,
/// right): the whole stick or D-pad is then one cap.
bool movesAlong(const Bindings::Table& table, const PadButton (&directions)[4])
{
    for (int i = 0; i < 4; ++i)
        if (!holds(table[Bindings::index(MoveOrder[i])], Binding::pad(directions[i])))
            return false;
    return true;
}

// Takes the first bound slot of each action, so there are at most four caps, and fewer when an
// action has no key. With W only in the second slot of ThrustUp, W is still shown.
std::vector<Cap> moveKeys(const Bindings::Table& table)
{
    std::vector<Cap> keys;
    for (Action action : MoveOrder)
        for (const Binding& binding : table[Bindings::index(action)].keys)
            if (binding.bound())
            {
                keys.push_back(caps::of(binding));
                break;
            }
    return keys;
}

// Whole controls win: once the stick or the D-pad covers all four directions, single bindings are
// left out. A whole stick with DpadUp as a second binding of ThrustUp gives one cap, the stick;
// both whole give two.
std::vector<Cap> movePad(const Bindings::Table& table)
{
    std::vector<Cap> pad;
    if (movesAlong(table, {PadButton::LeftStickUp, PadButton::LeftStickLeft, PadButton::LeftStickDown,
                           PadButton::LeftStickRight}))
        pad.push_back(caps::stick(false, caps::AllDirections));
    if (movesAlong(table,
                   {PadButton::DpadUp, PadButton::DpadLeft, PadButton::DpadDown, PadButton::DpadRight}))
        pad.push_back(caps::dpad(0));
    if (!pad.empty())
        return pad;
    for (Action action : MoveOrder)
        for (const Binding& binding : table[Bindings::index(action)].pad)
            if (binding.bound())
            {
                pad.push_back(caps::of(binding));
                break;
            }
    return pad;
}

// One cap stands for both slots when ofBothSides finds one for the pair; otherwise each bound slot
// gets its own, and an action without keys gives an empty list.
std::vector<Cap> keyCaps(const ActionBindings& action)
{
    const Binding first = action.keys[0], second = action.keys[1];
    if (const std::optional<Cap> both = caps::ofBothSides(first, second))
        return {*both};
    std::vector<Cap> keys;
    for (const Binding& binding : action.keys)
        if (binding.bound())
            keys.push_back(caps::of(binding));
    return keys;
}

std::vector<Cap> padCaps(const ActionBindings& action)
{
    std::vector<Cap> pad;
    for (const Binding& binding : action.pad)
        if (binding.bound())
            pad.push_back(caps::of(binding));
    return pad;
}

// The row keeps the bare pointers it is given, so label, green and note must outlive it; string
// literals do.
HelpRow actionRow(const Bindings::Table& table, Action action, const char* label, const char* green = "",
                  const char* note = "")
{
    const ActionBindings& bindings = table[Bindings::index(action)];
    return {label, green, note, keyCaps(bindings), padCaps(bindings)};
}
} // namespace

std::array<HelpRow, HelpRowCount> helpRows(const Bindings::Table& table)
{
    HelpRow move{"Move", "", "", moveKeys(table), movePad(table), true};
    // The whole stick and the whole D-pad are alternatives; their directions one by one are a set.
    move.padIsASet = !movesAlong(table, LeftStick) && !movesAlong(table, Dpad);
    HelpRow aim{"Aim", "", "", {caps::mouse()}, {caps::stick(true, caps::AllDirections)}};
    return {move,
            aim,
            actionRow(table, Action::Fire, "Fire cannon"),
            actionRow(table, Action::Charge, "Charge (green stance)", "green stance"),
            actionRow(table, Action::Lash, "Lash"),
            actionRow(table, Action::Fade, "Fade", "", "(hold)"),
            actionRow(table, Action::Stance, "Switch stance", "", "(hold)"),
            actionRow(table, Action::Pause, "Pause")};
}
