/*
 * Tests the table that binds actions to keys, mouse buttons and pad controls, from the settings
 * document to the answers the game reads. The first group loads documents and checks which lists
 * survive, the second checks that control names read back, the third checks Bindings::assign on a
 * table in memory. The last group makes a table current with Bindings::set and pushes scripted
 * controls through kb::Input to see which actions answer. Settings, input and the current table
 * are shared by the whole program, so the fixtures put back what they change.
 */
#include "Controls/Bindings.hpp"
#include "Controls/Controls.hpp"
#include "support/Reports.hpp"
#include "support/ScriptedControls.hpp"
#include "support/ScriptedDevices.hpp"

#include <kobal/System/Gamepad.hpp>
#include <kobal/System/Input.hpp>
#include <kobal/System/Settings.hpp>

#include <json/reader.h>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <vector>

using kb::PadButton;
using Key = sf::Keyboard::Key;

namespace
{
// A text that doesn't parse fails the test but doesn't stop it; the caller then goes on with
// whatever value was read.
Json::Value parse(const std::string& text)
{
    Json::Value value;
    std::istringstream input(text);
    std::string errors;
    EXPECT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), input, &value, &errors)) << errors;
    return value;
}

// Builds the expected bindings of one action from control names. Keys and mouse buttons fill the
// key slots and pad controls fill the pad slots, each in the order given: {"Mouse:XButton1", "F",
// "Pad:LeftShoulder"} becomes keys[0], keys[1] and pad[0]. Slots without a name stay empty, and
// they don't take the action's default.
ActionBindings named(const std::vector<std::string>& names)
{
    ActionBindings result;
    std::size_t keys = 0, pad = 0;
    for (const std::string& name : names)
    {
        // value() throws on an unknown name. The slot counters aren't checked, so a row must not
        // name more controls of a kind than an action has slots.
        const Binding binding = Binding::fromName(name).value();
        (binding.isPad() ? result.pad[pad++] : result.keys[keys++]) = binding;
    }
    return result;
}

struct RepairCase
{
    const char* what;
    const char* document;
    // Whether loading must tell the player that something was wrong.
    bool reported;
    /// Actions that keep something else than their default, and what.
    std::vector<std::pair<Action, std::vector<std::string>>> kept;
};

// GoogleTest finds this by the parameter's type. It matters because the tests are named by index
// alone, so this text is what tells a failing row apart.
void PrintTo(const RepairCase& test, std::ostream* out)
{
    *out << test.what;
}

// Bindings::load() reads the static settings root and writes to it, so the destructor empties it
// for the next test.
class BindingsRepairTest : public ::testing::TestWithParam<RepairCase>
{
protected:
    ~BindingsRepairTest() override { kb::Settings::root = Json::Value(); }
    test::Reports reports;
};

// Loads the row's document, compares the whole table with the defaults plus the row's exceptions,
// then loads what was written back to show that a repaired document needs no further repair.
TEST_P(BindingsRepairTest, KeepsWhatIsSoundAndGivesTheRestItsDefault)
{
    const RepairCase& test = GetParam();
    kb::Settings::root = parse(test.document);
    Bindings::load();

    Bindings::Table expected = Bindings::defaults();
    // A kept list replaces the action's default as a whole. With "lash": ["Q"] the action ends up
    // with Q and no pad control, although its default has one.
    for (const auto& [action, names] : test.kept)
        expected[Bindings::index(action)] = named(names);
    for (int i = 0; i < ActionCount; ++i)
        EXPECT_EQ(Bindings::current()[i], expected[i]) << Bindings::name(static_cast<Action>(i));
    // One report is expected however many actions were reset: the row with Q for both fire and
    // lash resets two and still counts 1.
    EXPECT_EQ(reports.count("Invalid controls"), test.reported ? 1u : 0u);

    // What is written back names every action and nothing else; the rest of the document stays.
    const Json::Value& controls = kb::Settings::root["controls"];
    // Missing actions must have been added and unknown ones such as "dance" dropped, or the size
    // would differ.
    EXPECT_EQ(controls.size(), static_cast<Json::ArrayIndex>(ActionCount));
    const Json::Value written = kb::Settings::root;
    kb::Settings::root = written;
    Bindings::load();
    EXPECT_EQ(Bindings::current(), expected) << "the written table reads back as it was";
    EXPECT_EQ(kb::Settings::root["website"].asString(), "example.org");
}

// A single bad entry costs the action its whole list: ["Q", 7] doesn't keep Q. Clashes are judged
// on the complete table, defaults included. {"fire": ["E"]} fails because lash, which the document
// doesn't mention, has E by default, while lash on Space with stance on E passes because both
// moved. The rows are named by index because their descriptions hold spaces, which test names may
// not.
INSTANTIATE_TEST_SUITE_P(
    Documents, BindingsRepairTest,
    ::testing::Values(
        RepairCase{"no controls object", R"({"website": "example.org"})", false, {}},
        RepairCase{
            "a controls object that is a number", R"({"website": "example.org", "controls": 5})", true, {}},
        RepairCase{"one action rebound, the others missing",
                   R"({"website": "example.org", "controls": {"lash": ["Q", "Pad:West"]}})",
                   false,
                   {{Action::Lash, {"Q", "Pad:West"}}}},
        RepairCase{
            "every kind of control, in any order",
            R"({"website": "example.org", "controls": {"fire": ["Pad:LeftShoulder", "Mouse:XButton1", "F"],
                       "charge": ["Pad:LeftTrigger"]}})",
            false,
            {{Action::Fire, {"Mouse:XButton1", "F", "Pad:LeftShoulder"}},
             {Action::Charge, {"Pad:LeftTrigger"}}}},
        // An empty list used to be kept: an action, the pause too, could be left with no control at all.
        RepairCase{"an action with nothing bound",
                   R"({"website": "example.org", "controls": {"stance": [], "lash": ["Q"]}})",
                   true,
                   {{Action::Lash, {"Q"}}}},
        RepairCase{"the pause with nothing bound",
                   R"({"website": "example.org", "controls": {"pause": []}})",
                   true,
                   {}},
        RepairCase{"the pause on a mouse button",
                   R"({"website": "example.org", "controls": {"pause": ["Mouse:Middle", "Pad:Start"]}})",
                   true,
                   {}},
        RepairCase{"Escape for another action than the pause",
                   R"({"website": "example.org", "controls": {"lash": ["Escape"], "pause": ["P"]}})",
                   true,
                   {{Action::Pause, {"P"}}}},
        RepairCase{"F11, the screen mode's key",
                   R"({"website": "example.org", "controls": {"stance": ["F11"], "pause": ["F10"]}})",
                   true,
                   {{Action::Pause, {"F10"}}}},
        RepairCase{"F12, the screenshot's key",
                   R"({"website": "example.org", "controls": {"stance": ["F12"], "pause": ["F10"]}})",
                   true,
                   {{Action::Pause, {"F10"}}}},
        RepairCase{"F12 for the pause",
                   R"({"website": "example.org", "controls": {"pause": ["F12", "Pad:Start"]}})",
                   true,
                   {}},
        RepairCase{"the pause on the pad alone: Escape still pauses",
                   R"({"website": "example.org", "controls": {"pause": ["Pad:Start"]}})",
                   false,
                   {{Action::Pause, {"Pad:Start"}}}},
        RepairCase{"an unknown action is left out",
                   R"({"website": "example.org", "controls": {"dance": ["Q"], "lash": ["Q"]}})",
                   true,
                   {{Action::Lash, {"Q"}}}},
        RepairCase{"an unknown key name",
                   R"({"website": "example.org", "controls": {"lash": ["Hyper"], "fade": ["F"]}})",
                   true,
                   {{Action::Fade, {"F"}}}},
        RepairCase{"a name in the wrong case",
                   R"({"website": "example.org", "controls": {"lash": ["mouse:left"]}})",
                   true,
                   {}},
        RepairCase{"a text where a list belongs",
                   R"({"website": "example.org", "controls": {"lash": "Q"}})",
                   true,
                   {}},
        RepairCase{"a number in the list",
                   R"({"website": "example.org", "controls": {"lash": ["Q", 7]}})",
                   true,
                   {}},
        RepairCase{
            "three keys", R"({"website": "example.org", "controls": {"lash": ["Q", "R", "T"]}})", true, {}},
        RepairCase{
            "three pad controls",
            R"({"website": "example.org", "controls": {"lash": ["Pad:West", "Pad:Back", "Pad:DpadUp"]}})",
            true,
            {}},
        RepairCase{"one key for two actions: both get their defaults",
                   R"({"website": "example.org", "controls": {"fire": ["Q"], "lash": ["Q"], "fade": ["F"]}})",
                   true,
                   {{Action::Fade, {"F"}}}},
        RepairCase{"a key that another action has by default",
                   R"({"website": "example.org", "controls": {"fire": ["E"]}})",
                   true,
                   {}},
        RepairCase{"one key twice for one action",
                   R"({"website": "example.org", "controls": {"fade": ["LShift", "LShift"]}})",
                   true,
                   {}},
        RepairCase{"a swap of two actions' keys",
                   R"({"website": "example.org", "controls": {"lash": ["Space"], "stance": ["E"]}})",
                   false,
                   {{Action::Lash, {"Space"}}, {Action::Stance, {"E"}}}}),
    [](const ::testing::TestParamInfo<RepairCase>& info) { return std::to_string(info.index); });

// Names are what the settings document stores, so two controls with one name, or a name that
// doesn't read back, would lose a player's binding on the next load.
TEST(BindingNames, EveryControlHasOneNameThatReadsBackAndALabel)
{
    std::vector<Binding> all;
    // Counting from 0 leaves out SFML's Unknown key, which is -1.
    for (int key = 0; key < sf::Keyboard::KeyCount; ++key)
        all.push_back(Binding::key(static_cast<Key>(key)));
    for (int button = 0; button < sf::Mouse::ButtonCount; ++button)
        all.push_back(Binding::mouse(static_cast<sf::Mouse::Button>(button)));
    for (int control = 0; control < kb::PadButtonCount; ++control)
        all.push_back(Binding::pad(static_cast<PadButton>(control)));

    std::set<std::string> names;
    for (const Binding& binding : all)
    {
        const std::string name = binding.name();
        ASSERT_FALSE(name.empty()) << "device " << static_cast<int>(binding.device) << " code "
                                   << binding.code;
        // insert() gives false in second when the name is already in the set, which is how a
        // duplicate shows.
        EXPECT_TRUE(names.insert(name).second) << name << " names two controls";
        // fromName() gives an optional; an empty one is unequal to any binding, so a name that
        // isn't recognised fails here too.
        EXPECT_EQ(Binding::fromName(name), binding) << name;
        EXPECT_FALSE(binding.label().empty()) << name;
    }
    EXPECT_FALSE(Binding::fromName(""));
    EXPECT_FALSE(Binding::fromName("Pad:"));
}

// The swap rule, on the default table.
struct AssignCase
{
    const char* what;
    Action action;
    // Counts within the control's own kind: slot 1 with "Pad:West" means the second pad slot, and
    // slot 1 with "Q" the second key slot.
    int slot;
    const char* control;
    /// The action that gave the control up; none when it may not, which leaves the table as it was.
    std::optional<Action> expectedOther;
    // Bindings that differ from the table before the assignment, which isn't the default table
    // when the row also fills before. Empty when nothing may change.
    std::vector<std::pair<Action, std::vector<std::string>>> after;
    /// Actions bound otherwise than by default before the assignment, and how.
    std::vector<std::pair<Action, std::vector<std::string>>> before = {};
};

// As for RepairCase, the tests are named by index, so this text identifies the row.
void PrintTo(const AssignCase& test, std::ostream* out)
{
    *out << test.what;
}

class BindingsAssignTest : public ::testing::TestWithParam<AssignCase>
{
};

// Applies one assignment to a table of its own and compares every action, so a change to an action
// that the row doesn't mention fails as well. The current bindings aren't touched.
TEST_P(BindingsAssignTest, AControlInUseSwapsWithWhatTheSlotHeld)
{
    const AssignCase& test = GetParam();
    Bindings::Table table = Bindings::defaults();
    for (const auto& [action, names] : test.before)
        table[Bindings::index(action)] = named(names);
    // Copied after the row's own bindings are in place, so that a refused assignment is compared
    // with what the table really held.
    const Bindings::Table start = table;
    const auto other =
        Bindings::assign(table, test.action, test.slot, Binding::fromName(test.control).value());

    // The result is the assigned action itself when the control was free or already its own, so
    // only a refusal gives none.
    EXPECT_EQ(other, test.expectedOther);
    Bindings::Table expected = start;
    for (const auto& [action, names] : test.after)
        expected[Bindings::index(action)] = named(names);
    EXPECT_EQ(table, expected);
    // Holds after a refusal as well: whatever assign() does, no control may end up working two
    // actions.
    EXPECT_FALSE(Bindings::bindsTwice(table));
}

// In a plain swap lash gives E for Space and the stance receives E in exchange. When the other
// action can't use what the slot held, because it was empty or a control forbidden to it, that
// action simply loses the control, provided another key is left to it: fade can give up RShift
// because it still has LShift. Without such a spare the assignment is refused, as for Space, the
// stance's only key. Pad controls swap among pad slots and leave the keys alone.
INSTANTIATE_TEST_SUITE_P(
    Defaults, BindingsAssignTest,
    ::testing::Values(
        AssignCase{"a free key", Action::Lash, 0, "Q", Action::Lash, {{Action::Lash, {"Q", "Pad:South"}}}},
        AssignCase{"a free second slot",
                   Action::Lash,
                   1,
                   "Q",
                   Action::Lash,
                   {{Action::Lash, {"E", "Q", "Pad:South"}}}},
        AssignCase{"another action's key",
                   Action::Lash,
                   0,
                   "Space",
                   Action::Stance,
                   {{Action::Lash, {"Space", "Pad:South"}}, {Action::Stance, {"E", "Pad:North"}}}},
        // The stance used to be left with the empty slot, and no key.
        AssignCase{
            "another action's only key into an empty slot", Action::Lash, 1, "Space", std::nullopt, {}},
        AssignCase{"another action's second key into an empty slot",
                   Action::Lash,
                   1,
                   "RShift",
                   Action::Fade,
                   {{Action::Lash, {"E", "RShift", "Pad:South"}}, {Action::Fade, {"LShift", "Pad:East"}}}},
        AssignCase{"the pause's only key into an empty slot",
                   Action::Fire,
                   1,
                   "P",
                   std::nullopt,
                   {},
                   {{Action::Pause, {"P", "Pad:Start"}}}},
        AssignCase{"the pause's key for a mouse button it may not take",
                   Action::Fire,
                   0,
                   "P",
                   Action::Pause,
                   {{Action::Fire, {"P", "Pad:RightTrigger"}}, {Action::Pause, {"Q", "Pad:Start"}}},
                   {{Action::Pause, {"Q", "P", "Pad:Start"}}}},
        AssignCase{"a key for the pause's Escape, which no other action takes",
                   Action::Pause,
                   0,
                   "RShift",
                   Action::Fade,
                   {{Action::Pause, {"RShift", "Pad:Start"}}, {Action::Fade, {"LShift", "Pad:East"}}}},
        AssignCase{
            "another action's only key for the pause's Escape", Action::Pause, 0, "E", std::nullopt, {}},
        AssignCase{"a mouse button",
                   Action::Lash,
                   0,
                   "Mouse:Left",
                   Action::Fire,
                   {{Action::Lash, {"Mouse:Left", "Pad:South"}}, {Action::Fire, {"E", "Pad:RightTrigger"}}}},
        AssignCase{"the action's own other slot",
                   Action::Fade,
                   0,
                   "RShift",
                   Action::Fade,
                   {{Action::Fade, {"RShift", "LShift", "Pad:East"}}}},
        AssignCase{"the control it holds already", Action::Fade, 0, "LShift", Action::Fade, {}},
        AssignCase{"another action's pad control",
                   Action::Fire,
                   0,
                   "Pad:South",
                   Action::Lash,
                   {{Action::Fire, {"Mouse:Left", "Pad:South"}}, {Action::Lash, {"E", "Pad:RightTrigger"}}}},
        AssignCase{"a pad control into the second pad slot",
                   Action::Charge,
                   1,
                   "Pad:West",
                   Action::Charge,
                   {{Action::Charge, {"Mouse:Right", "Pad:LeftTrigger", "Pad:West"}}}}),
    [](const ::testing::TestParamInfo<AssignCase>& info) { return std::to_string(info.index); });

// Every action through a rebound key, mouse button and pad control, and no longer through the control it
// gave up.
class ReboundControlsTest : public ::testing::Test
{
protected:
    // Puts scripted devices in place of the real ones and connects one pad. The layout path is
    // relative, so the tests must run from the folder that holds data. The closing pump() hands on
    // any events that connecting the pad has queued.
    ReboundControlsTest()
    {
        kb::Input::setDevices(&devices);
        kb::Gamepad::loadLayouts("data/controllers.kbl", "linux");
        devices.connectPad(0);
        pump();
    }
    // This body runs before the devices member is destroyed, so the input lets go of its address
    // while it is still valid. The bindings go back to their defaults because set() changed them
    // for the whole program.
    ~ReboundControlsTest() override
    {
        kb::Input::clear();
        kb::Gamepad::reset();
        kb::Input::setDevices(nullptr);
        Bindings::set(Bindings::defaults());
    }

    // Hands every queued event to the input, as a game loop would at the start of a frame.
    void pump()
    {
        sf::Event event;
        while (devices.pollEvent(event))
            kb::Input::handleEvent(event);
    }

    // The scripted device changes first and the events follow; without the pump the input would
    // not hear of the push.
    void push(Binding binding, bool down)
    {
        test::pushControl(devices, binding, down);
        pump();
    }

    /// Whether the action answers while the control is pushed.
    bool answers(Action action, Binding binding)
    {
        push(binding, true);
        // The order matters: the control is pushed, the step begins, and the action is asked
        // before the release.
        controls::beginLiveStep();
        const bool answered = query(action);
        push(binding, false);
        // A push may leave a press that the queried action didn't read, for example when lash is
        // asked while fire's control is down. Dropping it keeps it from answering the next call.
        kb::Input::forgetUnreadPresses();
        kb::Gamepad::forgetUnreadPresses();
        return answered;
    }

    // Asks the game's controls for one action and turns the answer into yes or no. Some actions
    // are read as held and others as a single press, which is why answers() both releases the
    // control and clears presses.
    static bool query(Action action)
    {
        // y grows downwards, so up is negative. Opposite directions share an axis and are told
        // apart by the sign alone.
        const sf::Vector2f thrust = controls::thrust();
        switch (action)
        {
        case Action::ThrustUp:
            return thrust.y < 0.f && controls::thrustAsked();
        case Action::ThrustDown:
            return thrust.y > 0.f;
        case Action::ThrustLeft:
            return thrust.x < 0.f;
        case Action::ThrustRight:
            return thrust.x > 0.f;
        case Action::Fire:
            return controls::fireHeld();
        case Action::Charge:
            return controls::chargePressed();
        case Action::Lash:
            return controls::lashPressed();
        case Action::Fade:
            return controls::fadeHeld();
        case Action::Stance:
            return controls::stanceHeld();
        // Stands for the pause, the one action these tests ask about that has no case of its own.
        default:
            return controls::pausePressed();
        }
    }

    test::ScriptedDevices devices;
};

// Takes the actions one at a time and gives each a new key, mouse button and pad control in turn,
// starting from the defaults every time. After each change the new control must work that action
// and no other, and the old one must have stopped working it.
TEST_F(ReboundControlsTest, EveryActionAnswersToItsNewKeyMouseButtonAndPadControl)
{
    const struct
    {
        Binding control;
        // Slot 0 replaces the first control of its kind. Q and Pad:West are free by default, so
        // they take no control from another action and the old one is left unbound.
        int slot;
    } replacements[] = {{Binding::key(Key::Q), 0},
                        {Binding::mouse(sf::Mouse::XButton1), 0},
                        {Binding::pad(PadButton::West), 0}};
    for (int i = 0; i < ActionCount; ++i)
    {
        const auto action = static_cast<Action>(i);
        for (const auto& [control, slot] : replacements)
        {
            Bindings::Table table = Bindings::defaults();
            const ActionBindings& before = table[Bindings::index(action)];
            if (action == Action::Pause && control.device == Binding::Device::Mouse)
                continue; // the pause menu's clicks are not the pause's
            // Copied before assign() runs: before refers into the table being changed, so reading
            // it afterwards would give the new control.
            const Binding old = control.isPad() ? before.pad[0] : before.keys[0];
            Bindings::assign(table, action, slot, control);
            Bindings::set(table);

            // Escape pauses whatever the pause is bound to (it used to stop when the pause moved).
            const bool oldAnswers = action == Action::Pause && old == Binding::key(Key::Escape);
            EXPECT_TRUE(answers(action, control)) << Bindings::name(action) << " through " << control.name();
            // False is expected except for the pause's Escape. Pause moved to Pad:West checks
            // Pad:Start here, which must no longer pause.
            EXPECT_EQ(answers(action, old), oldAnswers)
                << Bindings::name(action) << " through " << old.name();
            // Asks every other action with the same control pushed again, which works only because
            // answers() leaves no press behind.
            for (int j = 0; j < ActionCount; ++j)
            {
                if (j == i)
                    continue;
                EXPECT_FALSE(answers(static_cast<Action>(j), control))
                    << control.name() << " also works " << Bindings::name(static_cast<Action>(j));
            }
        }
    }
}

// Shows that a trigger bound to a direction gives a graded thrust, not just on or off, and that it
// no longer fires once it has moved.
TEST_F(ReboundControlsTest, ThrustBoundToATriggerIsAsStrongAsItIsPulled)
{
    Bindings::Table table = Bindings::defaults();
    // RightTrigger is fire's by default, so this takes it from fire; the next line then moves fire
    // to Pad:West, a free control that isn't pushed here.
    Bindings::assign(table, Action::ThrustRight, 0, Binding::pad(PadButton::RightTrigger));
    Bindings::assign(table, Action::Fire, 0, Binding::pad(PadButton::West));
    Bindings::set(table);
    const kb::PadLayout& layout = kb::Gamepad::layout();
    // The axis number comes from the loaded layout, because the raw number of a trigger differs
    // from pad to pad.
    devices.movePadAxis(0, layout.axes[static_cast<std::size_t>(kb::PadAxis::RightTrigger)].axis, 0.f);
    pump();
    controls::beginLiveStep();

    // SFML's axes run from -100 to 100, so position 0 is (0 + 100) / 200 = 0.5 of the full pull.
    EXPECT_NEAR(controls::thrust().x, 0.5f, 1e-4f); // half-way from its rest at -100
    EXPECT_TRUE(controls::thrustAsked());
    EXPECT_FALSE(controls::fireHeld());
}
} // namespace
