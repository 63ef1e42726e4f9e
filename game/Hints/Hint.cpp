/*
 * Holds the words of the hints: a fixed name for storage and a text for the player. The text is
 * put together at each call from the current bindings, so a rebound control shows the next time it
 * is asked for. Both functions cover the same enum and have to grow with it.
 */
#include "Hints/Hint.hpp"

#include "Controls/Bindings.hpp"

#include <array>

namespace
{
/// The first control bound to `action` on the device the player uses, or on the other one when that has
/// none: "Space", "Right click", "Y / Triangle".
std::string control(Action action, bool pad)
{
    // Searches the preferred device's slots in order, then the other's: with `pad` set and no pad
    // button bound, the first bound key or mouse button is named.
    const ActionBindings& bound = Bindings::of(action);
    for (const auto* slots : pad ? std::array{&bound.pad, &bound.keys} : std::array{&bound.keys, &bound.pad})
        for (const Binding& binding : *slots)
            if (binding.bound())
                return binding.label();
    // Nothing bound on either device: the sentence still reads, with a question mark for the
    // control.
    return "?";
}
} // namespace

namespace hints
{
const char* name(Hint hint)
{
    // Indexed by the enum's value, so the order must follow Hint: Overload is 2 and gives
    // "overload". Renaming an entry makes players see that hint again, since the stored name no
    // longer matches.
    static const std::array<const char*, HintCount> names = {
        "energy", "flux", "overload", "fluxDamage", "stances", "moveCost", "fade", "pickups", "rim", "boss"};
    return names[static_cast<std::size_t>(hint)];
}

std::string text(Hint hint, bool pad)
{
    const auto key = [pad](Action action) { return control(action, pad); };
    // The '\n' in these texts are the only line breaks; the panel does not wrap, so a long line
    // makes it wider.
    switch (hint)
    {
    case Hint::Energy:
        return "Energy is your hull and your ammunition, and it drains.\nKeep an eye on the bar at the "
               "bottom left.";
    case Hint::Flux:
        return "Hold " + key(Action::Stance) +
               ", then let go: a stance change\nturns your flux into energy, with a shock wave.";
    case Hint::Overload:
        return "Near full flux your energy drains fast.\nChange stance now: hold " + key(Action::Stance) +
               ", then let go.";
    case Hint::FluxDamage:
        return "The more flux you hold, the harder you hit,\nand the harder you are hit.";
    case Hint::Stances:
        return "In Green your cannon is free: charge with " + key(Action::Charge) +
               ".\nIn Red it fires faster and harder, but each shot costs energy.";
    case Hint::MoveCost:
        return "Lash (" + key(Action::Lash) + ") and charge (" + key(Action::Charge) +
               ") cost energy.\nUse them when they count.";
    case Hint::Fade:
        return "While you fade nothing can touch you, but it burns flux.\nLet go of " + key(Action::Fade) +
               " to come back.";
    case Hint::Pickups:
        return "Destroyed ships drop flux.\nFly near and the pickups home in on you.";
    case Hint::Rim:
        return "The force field at the rim pushes you back,\nharder the further out you go. Turn back.";
    case Hint::Boss:
        return "Vessalor is here. Keep moving, and hold your fire\nwhile it shields itself: your hits make "
               "it furious.";
    }
    // Reached only by a value that is no Hint enumerator.
    return "";
}
} // namespace hints
