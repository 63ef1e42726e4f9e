/*
 * Keeps the controls of each action in one table, starting from built-in defaults, and copies it
 * to and from the "controls" object of the settings. load() reads that object, puts defaults in
 * place of faulty or clashing entries and writes the result back with store(). A later change goes
 * through assign() on a copy of the table, then set() to put it in use, then store(), as the first
 * two don't touch the settings. A table in use must bind no control twice and give each action
 * only what mayHold() allows.
 */
#include "Controls/Bindings.hpp"

#include "Controls/ScreenshotKey.hpp"

#include <kobal/System/Assert.hpp>
#include <kobal/System/Log.hpp>
#include <kobal/System/Settings.hpp>

#include <algorithm>
#include <optional>
#include <utility>

using kb::PadButton;
using Key = sf::Keyboard::Key;

namespace
{
struct ActionNames
{
    const char* name;
    const char* title;
};
// Indexed by the number of the Action, so the rows must stand in the order of its enumerators;
// actionNamed() casts the row number back.
const ActionNames Names[ActionCount] = {
    {"thrustUp", "Thrust up"},
    {"thrustDown", "Thrust down"},
    {"thrustLeft", "Thrust left"},
    {"thrustRight", "Thrust right"},
    {"fire", "Fire"},
    {"charge", "Charge"},
    {"lash", "Lash"},
    {"fade", "Fade"},
    {"stance", "Change stance"},
    {"pause", "Pause"},
};

// Fills the slots from the front and leaves the rest unbound. std::copy checks no length, so
// neither list may be longer than ActionBindings::Slots.
ActionBindings bindings(std::initializer_list<Binding> keys, std::initializer_list<Binding> pad)
{
    ActionBindings result;
    std::copy(keys.begin(), keys.end(), result.keys.begin());
    std::copy(pad.begin(), pad.end(), result.pad.begin());
    return result;
}

Bindings::Table makeDefaults()
{
    Bindings::Table table;
    const auto set = [&](Action action, ActionBindings value) { table[Bindings::index(action)] = value; };
    set(Action::ThrustUp, bindings({Binding::key(Key::W)}, {Binding::pad(PadButton::LeftStickUp)}));
    set(Action::ThrustDown, bindings({Binding::key(Key::S)}, {Binding::pad(PadButton::LeftStickDown)}));
    set(Action::ThrustLeft, bindings({Binding::key(Key::A)}, {Binding::pad(PadButton::LeftStickLeft)}));
    set(Action::ThrustRight, bindings({Binding::key(Key::D)}, {Binding::pad(PadButton::LeftStickRight)}));
    set(Action::Fire, bindings({Binding::mouse(sf::Mouse::Left)}, {Binding::pad(PadButton::RightTrigger)}));
    set(Action::Charge,
        bindings({Binding::mouse(sf::Mouse::Right)},
                 {Binding::pad(PadButton::LeftTrigger), Binding::pad(PadButton::LeftShoulder)}));
    set(Action::Lash, bindings({Binding::key(Key::E)}, {Binding::pad(PadButton::South)}));
    set(Action::Fade,
        bindings({Binding::key(Key::LShift), Binding::key(Key::RShift)}, {Binding::pad(PadButton::East)}));
    set(Action::Stance, bindings({Binding::key(Key::Space)}, {Binding::pad(PadButton::North)}));
    set(Action::Pause, bindings({Binding::key(Key::Escape)}, {Binding::pad(PadButton::Start)}));
    return table;
}

std::optional<Action> actionNamed(const std::string& name)
{
    for (int i = 0; i < ActionCount; ++i)
        if (name == Names[i].name)
            return static_cast<Action>(i);
    return std::nullopt;
}

/// The controls an array of names binds to `action`: none when it is no array of known names, is empty, or
/// names more than two keys and mouse buttons, more than two pad controls or one the action may not hold.
std::optional<ActionBindings> parseBindings(Action action, const Json::Value& value)
{
    if (!value.isArray() || value.empty())
        return std::nullopt;
    ActionBindings result;
    std::size_t keys = 0, pad = 0;
    for (const Json::Value& element : value)
    {
        const std::optional<Binding> binding =
            element.isString() ? Binding::fromName(element.asString()) : std::nullopt;
        // One bad element rejects the whole array, so load() keeps the action's defaults rather
        // than a partial set.
        if (!binding || !Bindings::mayHold(action, *binding))
            return std::nullopt;
        // A reference, so that used++ below advances the right counter: ["E", "Pad:South", "F"]
        // fills keys[0], pad[0] and keys[1].
        std::size_t& used = binding->isPad() ? pad : keys;
        if (used == ActionBindings::Slots)
            return std::nullopt;
        (binding->isPad() ? result.pad : result.keys)[used++] = *binding;
    }
    return result;
}

// Lists keys and mouse buttons before pad controls and skips empty slots, so a control alone in
// the second slot is read back into the first.
Json::Value namesOf(const ActionBindings& action)
{
    Json::Value names(Json::arrayValue);
    for (const auto* slots : {&action.keys, &action.pad})
        for (const Binding& binding : *slots)
            if (binding.bound())
                names.append(binding.name());
    return names;
}

bool holds(const ActionBindings& action, Binding binding)
{
    const auto& slots = binding.isPad() ? action.pad : action.keys;
    // Empty slots compare equal, so without the bound() test two actions with a free slot each
    // would clash.
    return binding.bound() && (slots[0] == binding || slots[1] == binding);
}

bool bindsTwiceItself(const ActionBindings& action)
{
    // Testing the first slot is enough: if the two are equal, both are bound or both are empty.
    return (action.keys[0].bound() && action.keys[0] == action.keys[1]) ||
           (action.pad[0].bound() && action.pad[0] == action.pad[1]);
}

/// The first two actions that share a control (the same one twice when it binds a control twice itself).
std::optional<std::pair<std::size_t, std::size_t>> firstClash(const Bindings::Table& table)
{
    for (std::size_t i = 0; i < table.size(); ++i)
    {
        if (bindsTwiceItself(table[i]))
            return std::make_pair(i, i);
        for (std::size_t j = i + 1; j < table.size(); ++j)
            for (const auto* slots : {&table[i].keys, &table[i].pad})
                for (const Binding& binding : *slots)
                    if (holds(table[j], binding))
                        return std::make_pair(i, j);
    }
    return std::nullopt;
}

/// A key or mouse button: the controls that are always there, when the pad is not.
bool hasKeyOrMouse(const ActionBindings& bindings)
{
    return std::any_of(bindings.keys.begin(), bindings.keys.end(),
                       [](const Binding& b) { return b.bound(); });
}

bool holdsOnlyAllowed(const Bindings::Table& table)
{
    for (std::size_t i = 0; i < table.size(); ++i)
        for (const auto* slots : {&table[i].keys, &table[i].pad})
            for (const Binding& binding : *slots)
                if (binding.bound() && !Bindings::mayHold(static_cast<Action>(i), binding))
                    return false;
    return true;
}

void reportInvalidControls()
{
    kb::Log::stream << "Invalid controls in settings file '" << kb::Settings::fileName
                    << "', using the default controls of the actions concerned.";
    kb::Log::flush(kb::Log::Warning);
}
} // namespace

Bindings::Table Bindings::m_table = makeDefaults();

const Bindings::Table& Bindings::defaults()
{
    static const Table table = makeDefaults();
    return table;
}

void Bindings::load()
{
    Json::Value& root = kb::Settings::root;
    if (!root.isObject())
        root = Json::Value(Json::objectValue);
    Json::Value& controls = root["controls"];
    bool faulty = false;
    if (!controls.isObject())
    {
        // root["controls"] creates a missing member as null, so settings without controls get the
        // defaults and no warning.
        faulty = !controls.isNull();
        controls = Json::Value(Json::objectValue);
    }

    Table table = defaults();
    for (const std::string& member : controls.getMemberNames())
    {
        const std::optional<Action> action = actionNamed(member);
        const std::optional<ActionBindings> parsed =
            action ? parseBindings(*action, controls[member]) : std::nullopt;
        if (parsed)
            table[index(*action)] = *parsed;
        else
            faulty = true;
        // getMemberNames() returned a copy, so removing a member doesn't disturb the loop.
        if (!action)
            controls.removeMember(member.data(), member.data() + member.size(), nullptr);
    }
    // Both actions that share a control go back to their defaults, which share none, until none is shared.
    while (const auto clash = firstClash(table))
    {
        // With charge on E and lash on Space, lash first clashes with stance and returns to E;
        // then charge clashes with lash and returns to the right mouse button. Each round resets
        // at least one changed action, so the loop ends.
        faulty = true;
        table[clash->first] = defaults()[clash->first];
        table[clash->second] = defaults()[clash->second];
    }
    if (faulty)
        reportInvalidControls();
    m_table = table;
    store();
}

// Writes every action, defaults included, into the settings tree in memory.
void Bindings::store()
{
    Json::Value& controls = kb::Settings::root["controls"];
    if (!controls.isObject())
        controls = Json::Value(Json::objectValue);
    for (int i = 0; i < ActionCount; ++i)
        controls[Names[i].name] = namesOf(m_table[static_cast<std::size_t>(i)]);
}

// Puts a whole table in use at once. Unlike load() it repairs nothing, so the table must already
// keep both rules.
void Bindings::set(const Table& table)
{
    KB_ASSERT(!bindsTwice(table), "A control can't be bound twice");
    KB_ASSERT(holdsOnlyAllowed(table), "An action can't hold one of its controls");
    m_table = table;
}

bool Bindings::mayHold(Action action, Binding binding)
{
    // These two keys are barred from every action, Pause included.
    if (binding == Binding::key(Key::F11) || binding == Binding::key(ScreenshotKey::Key))
        return false;
    if (binding == Binding::key(Key::Escape))
        return action == Action::Pause;
    // With Escape dealt with above, Pause takes any remaining key or pad control but no mouse
    // button.
    return action != Action::Pause || binding.device != Binding::Device::Mouse;
}

// Puts a control in a slot and, if another slot held it, gives that slot the control displaced.
// Putting the left mouse button in Charge's first slot moves the right one to Fire and returns
// Fire; with no other holder the action itself is returned. An empty result means refusal, with
// the caller's table unchanged.
std::optional<Action> Bindings::assign(Table& table, Action action, int slot, Binding binding)
{
    KB_ASSERT(slot >= 0 && slot < ActionBindings::Slots && binding.bound(), "A binding needs a slot");
    KB_ASSERT(mayHold(action, binding), "The action can't hold this control");
    Table result = table;
    auto& slots = binding.isPad() ? result[index(action)].pad : result[index(action)].keys;
    const Binding previous = slots[static_cast<std::size_t>(slot)];
    slots[static_cast<std::size_t>(slot)] = binding;
    std::optional<Action> giver = action;
    for (std::size_t other = 0; other < result.size(); ++other)
    {
        auto& otherSlots = binding.isPad() ? result[other].pad : result[other].keys;
        for (std::size_t s = 0; s < otherSlots.size(); ++s)
        {
            const bool itself = other == index(action) && s == static_cast<std::size_t>(slot);
            if (itself || otherSlots[s] != binding)
                continue;
            giver = static_cast<Action>(other);
            // Escape can't be handed to another action, so the slot is emptied instead: putting E
            // in Pause's first slot would take Lash's only default key, and the test below refuses
            // it.
            otherSlots[s] = mayHold(*giver, previous) ? previous : Binding{};
        }
    }
    // Refuses only when this change takes the giver's last key or mouse button; one that had none
    // before doesn't block it. Pad controls always get through, as they leave the key slots alone.
    if (!hasKeyOrMouse(result[index(*giver)]) && hasKeyOrMouse(table[index(*giver)]))
        return std::nullopt;
    table = result;
    return giver;
}

const char* Bindings::name(Action action)
{
    return Names[index(action)].name;
}

const char* Bindings::title(Action action)
{
    return Names[index(action)].title;
}

// True also when one action holds the same control in both its slots.
bool Bindings::bindsTwice(const Table& table)
{
    return firstClash(table).has_value();
}
