#pragma once

#include <string>

/// The rules the game teaches as they start to matter, one hint each.
enum class Hint
{
    Energy,     ///< energy is the hull and the ammunition, and it drains
    Flux,       ///< a stance change turns flux into energy
    Overload,   ///< near full flux the energy drains fast
    FluxDamage, ///< more flux, harder hits both ways
    Stances,    ///< what each stance's cannon costs and does
    MoveCost,   ///< the lash and the charge cost energy
    Fade,       ///< untouchable, but it burns flux
    Pickups,    ///< flux pickups home in
    Rim,        ///< the force field at the rim
    Boss,       ///< the boss has come
};
inline constexpr int HintCount = 10;

namespace hints
{
/// The hint's name in settings.cfg's "hintsSeen": "energy", "flux", "overload"...
const char* name(Hint hint);
/// The hint as the player reads it, one or two lines, naming the player's controls as they are bound now:
/// the keyboard's and the mouse's, or the gamepad's when `pad`.
std::string text(Hint hint, bool pad);
} // namespace hints
