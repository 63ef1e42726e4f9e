#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

/// What every fuzz target shares: a quiet, repeatable engine in a scratch folder. Nothing here ever
/// writes into the repository: the targets work in a fresh temporary folder holding a copy of data/.
namespace fuzz
{
/// Sets the engine up once per process: no dialogs and no sound card, reports swallowed, the manual
/// clock, fixed video modes, and a scratch folder with a copy of the repository's data/ (removed again at
/// exit). With `window`, also opens the small game window on the (virtual) display. The working
/// directory stays where it is: libFuzzer reads its corpus and writes its findings there.
void setUp(bool window);

/// The path of `relative` in the scratch folder.
std::string scratchPath(const std::string& relative);

void writeFile(const std::string& path, const std::uint8_t* data, std::size_t size);
std::string readFile(const std::string& path);

/// How many reports (levels Info to Error) were made since setUp().
std::size_t reportCount();

/// Moves the manual clock on by one simulation step (1/60 s).
void advanceStep();

/// Remembers which assets are registered now; forgetNewAssets() releases every asset registered since.
void rememberAssets();
void forgetNewAssets();

/// Replaces every font by a fresh copy of its file. A font keeps the glyphs of every size it was asked
/// for: inputs with ever new text sizes would otherwise grow the one font of the game without end.
void refreshFonts();

/// Stops the run with a finding: a broken promise the sanitizers cannot see.
[[noreturn]] void fail(const std::string& what);
} // namespace fuzz
