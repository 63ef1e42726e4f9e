/*
 * Computes where the menus' texts, tabs, bars and buttons stand, from the window size in m_size
 * and the arguments of each call. The places hang on one another: the logo's height sets the main
 * items and the top of the settings, that top sets the rows, and the rows set the buttons, so
 * moving one moves what hangs from it. Most horizontal offsets scale with the window's height, as
 * the text does, so columns and text keep their proportions on wide and narrow windows.
 */
#include "Menus/MenuLayout.hpp"

#include <SFML/Graphics/Font.hpp>

#include <algorithm>

namespace
{
/// The first row of each page, and one past the last page's last.
constexpr int FirstRows[MenuLayout::SettingsPages + 1] = {MenuLayout::ResolutionRow, MenuLayout::MusicRow,
                                                          MenuLayout::ScreenShakeRow, MenuLayout::ControlsRow,
                                                          MenuLayout::SettingsRows};
} // namespace

// MenuScene::mainItemOf() looks up "Runs", "Settings" and "Credits" by these exact words; if one
// is reworded only here, leaving that submenu puts the highlight on item 0.
const char* const MenuLayout::MainItems[ItemCount] = {"New game", "Runs", "Settings", "Credits", "Quit"};
const char* const MenuLayout::PauseItems[PauseItemCount] = {"Resume", "Settings", "Retire", "Quit"};
// Indexed by SettingsRow, so the order must follow the enum.
const char* const MenuLayout::SettingsLabels[SettingsRows] = {
    "Resolution",   "Screen Mode",  "Vertical sync", "Screen effects", "Reduce Flashes", "Music Volume",
    "Sound Volume", "Screen Shake", "Hints",         "Run Line",       "Difficulty",     "Keys and buttons"};
const char* const MenuLayout::SettingsPageNames[SettingsPages] = {"Video", "Sound", "Game", "Controls"};
const char* const MenuLayout::ScreenModeNames[3] = {"Windowed", "Fullscreen", "Full windowed"};
const char* const MenuLayout::OnOffNames[2] = {"Off", "On"};
const char* const MenuLayout::ControlsEntry = "Change";
const char* const MenuLayout::CreditsBack = "Back";

namespace
{
// The credits' picture (1500 x 1000, drawn round its middle) holds its text in rows 141 to 738, 870 columns
// wide.
constexpr float CreditsPictureMiddle = 500.f;
constexpr float CreditsTextTop = 141.f;
constexpr float CreditsTextBottom = 738.f;
constexpr float CreditsTextWidth = 870.f;
} // namespace

const char* const MenuLayout::WidestBarNumbers[2] = {"100 %", "88.8 %"};

MenuLayout::SettingsPage MenuLayout::pageOf(int row)
{
    int page = 0;
    // Stops at the last page that starts at or before the row: row 8 passes the starts 5 and 7 but
    // not 11, which gives page 2. A row past the end stays on the last page.
    while (page + 1 < SettingsPages && FirstRows[page + 1] <= row)
        ++page;
    return static_cast<SettingsPage>(page);
}

int MenuLayout::firstRowOf(int page)
{
    // The upper bound is SettingsPages itself, not one less, because endRowOf() of the last page
    // reads the closing entry.
    return FirstRows[std::clamp(page, 0, static_cast<int>(SettingsPages))];
}

MenuLayout::MenuLayout(sf::Vector2f windowSize) : m_size(windowSize) {}

sf::Vector2f MenuLayout::logo(float fade, bool settingsShown) const
{
    const float rise = settingsShown ? SettingsRise : CreditsRise;
    // At a height of 1080 the logo's centre goes from 302.4 to 194.4 as the settings fade in, and
    // to 216 for the credits.
    return {m_size.x / 2.f, 0.28f * m_size.y - fade * m_size.y * rise};
}

sf::Vector2f MenuLayout::mainItem(int item, float fade, bool settingsShown) const
{
    return {m_size.x / 2.f + 435.f * scaleY(),
            logo(fade, settingsShown).y + 2.f * line() + static_cast<float>(item) * line()};
}

sf::Vector2f MenuLayout::helpPanel(float fade, bool settingsShown) const
{
    return logo(fade, settingsShown) + sf::Vector2f(-260.f * scaleX(), 150.f * scaleY());
}

sf::Vector2f MenuLayout::bestRun(float fade, bool settingsShown) const
{
    return mainItem(ItemCount - 1, fade, settingsShown) + sf::Vector2f(0.f, BestRunBelowLastItem * line());
}

float MenuLayout::settingsTop(float fade) const
{
    return logo(fade, true).y + 2.f * line();
}

float MenuLayout::settingsRowY(int slot, float fade) const
{
    // On a 1080 high window, fully faded in, slot 4 stands 1.1 + 4 * 0.68 = 3.82 lines below the
    // tabs, at about 697.
    return settingsTop(fade) + (FirstRowBelowTabs + RowSpacing * static_cast<float>(slot)) * line();
}

sf::Vector2f MenuLayout::settingsTab(int page, float fade) const
{
    // Counted from the middle of the row, so four tabs stand at -375, -125, 125 and 375 design
    // pixels.
    const float fromMiddle =
        (static_cast<float>(page) - static_cast<float>(SettingsPages - 1) / 2.f) * TabSpacing;
    return {m_size.x / 2.f + fromMiddle * scaleY(), settingsTop(fade)};
}

sf::FloatRect MenuLayout::settingsTabLine(const sf::Font& font, float fade) const
{
    const sf::FloatRect capital =
        text(font, "H", SettingsTabTextSize, 0.5f, settingsTab(0, fade)).getGlobalBounds();
    const float s = scaleY();
    // At least one pixel thick, so that the line does not vanish on a small window.
    return {m_size.x / 2.f - SettingsHalfWidth * s, capital.top + 1.45f * capital.height,
            2.f * SettingsHalfWidth * s, std::max(1.f, 2.f * s)};
}

sf::Vector2f MenuLayout::settingsLabel(int row, float fade) const
{
    return {m_size.x / 2.f - SettingsHalfWidth * scaleY(), settingsRowY(row - firstRowOf(pageOf(row)), fade)};
}

sf::Vector2f MenuLayout::settingsValue(int row, float fade) const
{
    return {m_size.x / 2.f + SettingsHalfWidth * scaleY(), settingsRowY(row - firstRowOf(pageOf(row)), fade)};
}

sf::FloatRect MenuLayout::settingsBar(const sf::Font& font, int row, float fade) const
{
    const sf::Vector2f value = settingsValue(row, fade);
    const sf::FloatRect capital = text(font, "H", SettingsTextSize, 1.f, value).getGlobalBounds();
    // Room is kept for the widest number, not the current one, so the track stays still while its
    // value changes.
    float number = 0.f;
    for (const char* widest : WidestBarNumbers)
        number = std::max(number, text(font, widest, SettingsTextSize, 1.f, value).getGlobalBounds().width);
    const float s = scaleY();
    const float right = value.x - number - BarNumberGap * s;
    const float middle = capital.top + capital.height / 2.f;
    return {right - BarWidth * s, middle - BarHeight * s / 2.f, BarWidth * s, BarHeight * s};
}

sf::FloatRect MenuLayout::settingsKnob(const sf::FloatRect& bar, float fraction) const
{
    // The groove is shorter than the picture: a fraction of 0.5 gives 7 + 293 = 300 of 600, the
    // bar's middle, while 0 gives 7, not the bar's left edge.
    const float groove = BarGrooveLeft + std::clamp(fraction, 0.f, 1.f) * (BarGrooveRight - BarGrooveLeft);
    const float x = bar.left + groove / BarPictureWidth * bar.width;
    const float size = KnobSize * scaleY();
    return {x - size / 2.f, bar.top + bar.height / 2.f - size / 2.f, size, size};
}

sf::Vector2f MenuLayout::settingsButton(bool apply, float fade) const
{
    const float offset = 200.f * scaleY();
    // Measured from the fullest page's last slot, whatever page is shown, so the buttons do not
    // jump between pages.
    return {m_size.x / 2.f + (apply ? offset : -offset),
            settingsRowY(MostRowsOnAPage - 1, fade) + ButtonsBelowLastRow * line()};
}

sf::Vector2f MenuLayout::credits(float fade) const
{
    const float textTop = CreditsTop * m_size.y + 0.08f * m_size.y * (1.f - fade);
    // The picture is placed by its centre, so the distance from its first text row to its middle
    // is added: 359 * 0.85 = 305 pixels at 1080.
    return {m_size.x / 2.f, textTop + (CreditsPictureMiddle - CreditsTextTop) * creditsScale()};
}

float MenuLayout::creditsScale() const
{
    // By the window's height, as the logo above; a narrow window narrows the text to its width.
    return std::min(CreditsSize * scaleY(), 0.9f * m_size.x / CreditsTextWidth);
}

sf::Vector2f MenuLayout::creditsBack(float fade) const
{
    const float textBottom = credits(fade).y + (CreditsTextBottom - CreditsPictureMiddle) * creditsScale();
    return {m_size.x / 2.f, textBottom + 0.5f * line()};
}

sf::Text MenuLayout::text(const sf::Font& font, const std::string& string, float sizeFactor, float alignX,
                          sf::Vector2f anchor) const
{
    // The cast drops the fraction: 1080 * 0.07 * 0.58 = 43.8 becomes size 43.
    const auto size = static_cast<unsigned>(m_size.y * 0.07f * sizeFactor);
    sf::Text text(sf::String::fromUtf8(string.begin(), string.end()), font, size);
    const sf::FloatRect bounds = text.getLocalBounds();
    // Centred by a capital's height, not by the string's own glyphs: texts with and without descenders
    // ("Apply", "Cancel") share a baseline.
    const sf::FloatRect capital = sf::Text("H", font, size).getLocalBounds();
    text.setOrigin((bounds.width - bounds.left) * alignX, (capital.height - capital.top) * 0.5f);
    text.setPosition(anchor);
    return text;
}
