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
    /// The rows of the settings screen, top to bottom.
    enum SettingsRow
    {
        ResolutionRow,
        ScreenModeRow,
        MusicRow,
        SoundRow,
        ScreenShakeRow,
        ReduceFlashesRow,
        HintsRow,
        RunLineRow,
        DifficultyRow,
        ControlsRow,
        SettingsRows
    };
    /// The elements of the settings screen after its rows, in the order a gamepad walks them.
    static constexpr int CancelElement = SettingsRows;
    static constexpr int ApplyElement = SettingsRows + 1;
    static constexpr int SettingsElements = SettingsRows + 2;
    static const char* const MainItems[ItemCount];
    static const char* const PauseItems[PauseItemCount];
    static const char* const SettingsLabels[SettingsRows];
    static const char* const ScreenModeNames[3];
    /// The value of the "Reduce Flashes", "Hints" and "Run Line" rows, off and on.
    static const char* const OnOffNames[2];
    /// The value of the "Controls" row, which opens the controls screen.
    static const char* const ControlsEntry;

    /// Whether settings row `row` is a bar (the volumes, the screen shake) rather than a text.
    static bool isBarRow(int row) { return row == MusicRow || row == SoundRow || row == ScreenShakeRow; }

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
    /// The left end of the label of settings row `row` (a SettingsRow).
    sf::Vector2f settingsLabel(int row, float fade) const;
    /// The right end of the value of settings row `row`.
    sf::Vector2f settingsValue(int row, float fade) const;
    /// The centre of the bar of settings row `row`: on the middle of its label's capitals, drawn in `font`.
    sf::Vector2f settingsBar(const sf::Font& font, int row, float fade) const;
    /// The centre of the "Apply" or the "Cancel" button.
    sf::Vector2f settingsButton(bool apply, float fade) const;
    sf::Vector2f credits(float fade) const;

    /// A menu text of `string` (UTF-8) with its anchor at `anchor`: `alignX` 0 hangs it from its left end, 1
    /// from its right end, 0.5 from its middle; vertically it stands on the same line whatever its letters.
    /// `font` must outlive the text.
    sf::Text text(const sf::Font& font, const std::string& string, float sizeFactor, float alignX,
                  sf::Vector2f anchor) const;

    /// The sizes of the menu's texts.
    static constexpr float MainTextSize = 1.f;
    static constexpr float SettingsTextSize = 0.58f;
    static constexpr float BestRunTextSize = 0.36f;
    /// The records' line stands this many lines under the last run's, when there is one.
    static constexpr float BestRunLineSpacing = 0.42f;

private:
    /// How far the logo rises, in window heights, while the settings or the credits fade in.
    static constexpr float SettingsRise = 0.1f;
    static constexpr float CreditsRise = 0.08f;
    /// Settings rows are this many lines apart, and the buttons this far below the last row.
    static constexpr float RowSpacing = 0.56f;
    static constexpr float ButtonsBelowLastRow = 1.f;
    /// The best run's line is this many lines below the last item.
    static constexpr float BestRunBelowLastItem = 1.f;

    float settingsTop(float fade) const;
    float settingsRowY(int row, float fade) const;

    sf::Vector2f m_size;
};
