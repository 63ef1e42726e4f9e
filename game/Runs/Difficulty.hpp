#pragma once

#include <optional>
#include <string>

/// How hard the game under way is. Standard is the game as designed; Gentle eases it for a first week.
enum class Difficulty
{
    Standard,
    Gentle,
};

namespace difficulty
{
/// Every difficulty, Standard first; Count of them, each numbered by its value.
inline constexpr Difficulty All[] = {Difficulty::Standard, Difficulty::Gentle};
inline constexpr int Count = 2;

/// "Standard" or "Gentle": the name in settings.cfg, the records and the menus.
const char* name(Difficulty difficulty);
/// The difficulty called `name`, if any.
std::optional<Difficulty> named(const std::string& name);

// Gentle changes two numbers of the game and nothing else: the flux, the player's damage, the waves and
// the enemies stay as in Standard, so that what a first week teaches holds in Standard afterwards.
//
// The drain (PlayerEntity::passiveDrain) takes 0.35 % of a full ship a second in Green, 70 of its 20000
// energy (half as much again in Red): at low flux it alone empties the ship in 4.8 minutes. Halved, in 9.5:
// a first player's run ends by what they do, not by the clock. The flux is not eased: it still passes 94 %
// after 2.4 minutes without a stance change, and the overload drain from there (ten times the base at full
// flux, halved too) still ends a ship that never changes stance, 3.2 minutes in where Standard's ends 2.7
// minutes in; the stance change stays the thing to learn.
inline constexpr float GentleDrain = 0.5f;
// The hits are what kill a first player: a ship that does nothing is destroyed 28 s into a game, nearly
// all of its energy taken by the gunships' shots (40, 65 the heavy's) and the huggers' blasts (1000, 5 % of
// the ship each). Halving them is not enough, since the waves grow: the ship would last 43 s. At 0.4 it
// lasts 56 s, twice as long; a hugger's blast takes 2 % of the ship, a heavy shot 26, the boss's 132 in
// place of 330.
inline constexpr float GentleDamageTaken = 0.4f;
} // namespace difficulty
