#pragma once

#include "Controls/Bindings.hpp"
#include "Menus/Help/HelpCaps.hpp"

#include <array>
#include <vector>

/// One row of the controls panel: the caps of the keys and mouse buttons, the caps of the gamepad's
/// controls, and what they do.
struct HelpRow
{
    const char* label;
    /// A part of the label drawn in the Green stance's colour, or empty.
    const char* green;
    /// A note after the label in the small amber style, "(hold)", or empty.
    const char* note;
    /// In the order they are shown; none when nothing is bound.
    std::vector<Cap> keys;
    std::vector<Cap> pad;
    /// The caps are a set, one for each direction (W A S D), not alternatives shown with a "/" between
    /// them.
    bool keysAreASet = false;
    bool padIsASet = false;
};

inline constexpr int HelpRowCount = 8;

/// The rows the panel shows for the bindings in `table`: Move (the four thrust actions), Aim (the mouse
/// and the right stick, not rebindable), then fire, charge, lash, fade, stance and pause.
std::array<HelpRow, HelpRowCount> helpRows(const Bindings::Table& table);
