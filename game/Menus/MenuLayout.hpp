#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/System/Vector2.hpp>

#include <string>

namespace sf
{
class Font;
}

/// Where the menus put things on a window of a given size, scaled from their 1920 x 1080 design. The
/// menu draws at these places, and the tests click at them.
///
/// `fade` is how far a submenu has faded in (0: the main screen alone, 1: the submenu fully shown).
class MenuLayout
{
public:
    /// The main menu's items; the pause menu has one fewer, having no "Runs".
    static constexpr int ItemCount = 5;
    static constexpr int PauseItemCount = 4;
    /// The rows of the settings screen, page by page, each page's top to bottom.
    enum SettingsRow
    {
        ResolutionRow,
        ScreenModeRow,
        VsyncRow,
        ScreenEffectsRow,
        ReduceFlashesRow,
        MusicRow,
        SoundRow,
        ScreenShakeRow,
        HintsRow,
        RunLineRow,
        DifficultyRow,
        ControlsRow,
        SettingsRows
    };
    /// The pages of the settings screen, in the order of their tabs, left to right.
    enum SettingsPage
    {
        VideoPage,
        SoundPage,
        GamePage,
        ControlsPage,
        SettingsPages
    };
    /// The elements of the settings screen after its rows: the buttons, then the row of tabs, which takes
    /// the highlight as one element. See settingsfocus::next() for the order a gamepad walks them in.
    static constexpr int CancelElement = SettingsRows;
    static constexpr int ApplyElement = SettingsRows + 1;
    static constexpr int TabsElement = SettingsRows + 2;
    static constexpr int SettingsElements = SettingsRows + 3;
    /// The hover flags of the settings screen: one per element, and the row of tabs one per tab.
    static constexpr int SettingsHoverFlags = TabsElement + SettingsPages;
    static const char* const MainItems[ItemCount];
    static const char* const PauseItems[PauseItemCount];
    static const char* const SettingsLabels[SettingsRows];
    static const char* const SettingsPageNames[SettingsPages];
    static const char* const ScreenModeNames[3];
    /// The value of the rows that are on or off ("Reduce Flashes", "Hints", ...), off and on.
    static const char* const OnOffNames[2];
    /// The value of the "Controls" row, which opens the controls screen.
    static const char* const ControlsEntry;
    /// The item that leaves the credits.
    static const char* const CreditsBack;
    /// The widest numbers beside a bar, in the menus' font: a whole percent and one with a decimal.
    static const char* const WidestBarNumbers[2];

    /// Whether settings row `row` is a bar (the volumes, the screen shake) rather than a text.
    static bool isBarRow(int row) { return row == MusicRow || row == SoundRow || row == ScreenShakeRow; }
    /// The page that shows settings row `row`.
    static SettingsPage pageOf(int row);
    /// The first row of page `page`, and one past its last.
    static int firstRowOf(int page);
    static int endRowOf(int page) { return firstRowOf(page + 1); }

    explicit MenuLayout(sf::Vector2f windowSize);

    /// Horizontal and vertical scale from the design.
    float scaleX() const { return m_size.x / 1920.f; }
    float scaleY() const { return m_size.y / 1080.f; }
    /// The distance between two lines of the main menu.
    float line() const { return 0.08f * m_size.y; }

    /// The centre of the logo, which rises while a submenu fades in — more for the settings, whose rows
    /// need the room.
    sf::Vector2f logo(float fade, bool settingsShown) const;
    /// The right end of main item `item` (0 to 4), on its line.
    sf::Vector2f mainItem(int item, float fade, bool settingsShown) const;
    /// The top centre of the controls panel (HelpPanel) on the main screen.
    sf::Vector2f helpPanel(float fade, bool settingsShown) const;
    /// The right end of the line of the player's best run, under the last item.
    sf::Vector2f bestRun(float fade, bool settingsShown) const;
    /// The centre of the title of the settings page `page` (a SettingsPage) in the row of tabs.
    sf::Vector2f settingsTab(int page, float fade) const;
    /// The line under the row of tabs, across the settings, a little under the capitals of its titles
    /// drawn in `font`.
    sf::FloatRect settingsTabLine(const sf::Font& font, float fade) const;
    /// The left end of the label of settings row `row` (a SettingsRow), on its page.
    sf::Vector2f settingsLabel(int row, float fade) const;
    /// The right end of the value of settings row `row`; for a bar, of the number beside it.
    sf::Vector2f settingsValue(int row, float fade) const;
    /// The track of the bar of settings row `row`: on the middle of its label's capitals, left of the
    /// room that the widest number takes, drawn in `font`.
    sf::FloatRect settingsBar(const sf::Font& font, int row, float fade) const;
    /// The knob on `bar` (a settingsBar()) at `fraction` (0 ... 1) of the way along the track's groove.
    sf::FloatRect settingsKnob(const sf::FloatRect& bar, float fraction) const;
    /// The centre of the "Apply" or the "Cancel" button, at the same place on every page.
    sf::Vector2f settingsButton(bool apply, float fade) const;
    /// The centre of the credits' picture, which slides up as it fades in, and its scale: the picture
    /// and the Back item under it stand clear of the logo and the console line at the bottom, whatever
    /// the window's shape.
    sf::Vector2f credits(float fade) const;
    float creditsScale() const;
    /// The middle of the credits' "Back" item, under the picture's last line.
    sf::Vector2f creditsBack(float fade) const;

    /// A menu text of `string` (UTF-8) with its anchor at `anchor`: `alignX` 0 hangs it from its left end, 1
    /// from its right end, 0.5 from its middle; vertically it stands on the same line whatever its letters.
    /// `font` must outlive the text.
    sf::Text text(const sf::Font& font, const std::string& string, float sizeFactor, float alignX,
                  sf::Vector2f anchor) const;

    /// The sizes of the menu's texts.
    static constexpr float MainTextSize = 1.f;
    static constexpr float SettingsTextSize = 0.58f;
    static constexpr float SettingsTabTextSize = 0.64f;
    static constexpr float BestRunTextSize = 0.36f;
    /// The records' line stands this many lines under the last run's, when there is one.
    static constexpr float BestRunLineSpacing = 0.42f;
    /// The bars' picture, in its pixels, and where its groove runs from and to (see volumescale.frag).
    static constexpr float BarPictureWidth = 600.f;
    static constexpr float BarPictureHeight = 20.f;
    static constexpr float BarGrooveLeft = 7.f;
    static constexpr float BarGrooveRight = 593.f;

private:
    /// How far the logo rises, in window heights, while the settings or the credits fade in.
    static constexpr float SettingsRise = 0.1f;
    static constexpr float CreditsRise = 0.08f;
    /// The credits stand this far down the window, at this share of the design's scale.
    static constexpr float CreditsTop = 0.315f;
    static constexpr float CreditsSize = 0.85f;
    /// The settings' rows and values stand this far (design pixels) left and right of the middle; the tabs
    /// are this far apart.
    static constexpr float SettingsHalfWidth = 500.f;
    static constexpr float TabSpacing = 250.f;
    /// A page's first row is this many lines below the tabs, its rows this many lines apart; the buttons
    /// stand this far below where the fullest page's last row is.
    static constexpr float FirstRowBelowTabs = 1.1f;
    static constexpr float RowSpacing = 0.68f;
    static constexpr float ButtonsBelowLastRow = 1.05f;
    static constexpr int MostRowsOnAPage = 5;
    /// In design pixels: the bars' track, the gap between a bar and its number, the knob's size.
    static constexpr float BarWidth = 440.f;
    static constexpr float BarHeight = 20.f;
    static constexpr float BarNumberGap = 26.f;
    static constexpr float KnobSize = 26.f;
    /// The best run's line is this many lines below the last item.
    static constexpr float BestRunBelowLastItem = 1.f;

    float settingsTop(float fade) const;
    /// The line of the row `slot` places down from a page's top.
    float settingsRowY(int slot, float fade) const;

    sf::Vector2f m_size;
};
