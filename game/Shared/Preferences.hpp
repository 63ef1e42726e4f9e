#pragma once

#include "Runs/Difficulty.hpp"

#include <string>

/// The game's own choices in settings.cfg, beside the engine's: the hints and the hints already seen,
/// the run line on the HUD and the difficulty of new games. Read from kb::Settings::root, which holds
/// them for the process; the setters change the document and leave saving to whoever applies.
namespace preferences
{
/// Repairs the game's keys of the loaded document: a missing key gets its default, and a wrong type or
/// an unknown difficulty is reported and gets its default too. Hint names the game does not know stay:
/// a newer game may know more. Call once after kb::Settings::load().
void load();

/// Whether hints show in a game played live; true unless the player turned them off.
bool hintsOn();
/// Turning the hints on forgets the ones seen, so that all show anew.
void setHintsOn(bool on);
/// The hint called `name` has shown once already.
bool hintSeen(const std::string& name);
/// Remembers that `name` showed. Saved by saveSeenHints(), not at once: a save in the middle of a fight
/// would wait for the disk.
void markHintSeen(const std::string& name);
/// Saves the settings if a hint was marked seen since the last save: when a run ends.
void saveSeenHints();

/// Whether the run line (time, wave, ships destroyed) shows in a game; true unless turned off.
bool runLineShown();
void setRunLineShown(bool shown);

/// The difficulty new games start with; Standard unless the player chose otherwise.
Difficulty difficulty();
void setDifficulty(Difficulty difficulty);
} // namespace preferences
