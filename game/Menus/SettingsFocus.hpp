#pragma once

/// The order in which the keys and a gamepad walk the settings screen: the row of tabs, the rows of the
/// page shown from top to bottom, Cancel, Apply, and round to the tabs again. Elements are numbered as in
/// MenuLayout (a SettingsRow, CancelElement, ApplyElement, TabsElement); pages are SettingsPages.
namespace settingsfocus
{
/// Whether page `page` shows `element`: its own rows, and the tabs and the buttons, which every page has.
bool shows(int page, int element);
/// The element `steps` places down (up when negative) from `element` on page `page`, round the ends. An
/// element the page does not show counts as its first row.
int next(int page, int element, int steps);
/// Where the highlight goes when the page turns to `page` from `element`: from a row of another page to
/// the new page's first row, while the tabs and the buttons keep it.
int afterPageTurn(int page, int element);
} // namespace settingsfocus
