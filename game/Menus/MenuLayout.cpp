#include "Menus/MenuLayout.hpp"

const char* const MenuLayout::MainItems[ItemCount] = {"New game", "Runs", "Settings", "Credits", "Quit"};
const char* const MenuLayout::PauseItems[PauseItemCount] = {"Resume", "Settings", "Retire", "Quit"};
const char* const MenuLayout::SettingsLabels[SettingsRows] = {
    "Resolution",     "Screen Mode", "Music Volume", "Sound Volume", "Screen Shake",
    "Reduce Flashes", "Hints",       "Run Line",     "Difficulty",   "Controls"};
const char* const MenuLayout::ScreenModeNames[3] = {"Windowed", "Fullscreen", "Full windowed"};
const char* const MenuLayout::OnOffNames[2] = {"Off", "On"};
const char* const MenuLayout::ControlsEntry = "Change";

MenuLayout::MenuLayout(sf::Vector2f windowSize) : m_size(windowSize) {}

sf::Vector2f MenuLayout::logo(float fade, bool settingsShown) const
{
    const float rise = settingsShown ? SettingsRise : CreditsRise;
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

float MenuLayout::settingsRowY(int row, float fade) const
{
    return settingsTop(fade) + RowSpacing * static_cast<float>(row) * line();
}

sf::Vector2f MenuLayout::settingsLabel(int row, float fade) const
{
    return {m_size.x / 2.f - 500.f * scaleY(), settingsRowY(row, fade)};
}

sf::Vector2f MenuLayout::settingsValue(int row, float fade) const
{
    return {m_size.x / 2.f + 500.f * scaleY(), settingsRowY(row, fade)};
}

sf::Vector2f MenuLayout::settingsBar(const sf::Font& font, int row, float fade) const
{
    const sf::Vector2f value = settingsValue(row, fade);
    const sf::FloatRect capital = text(font, "H", SettingsTextSize, 1.f, value).getGlobalBounds();
    return {value.x, capital.top + capital.height / 2.f};
}

sf::Vector2f MenuLayout::settingsButton(bool apply, float fade) const
{
    const float offset = 200.f * scaleX();
    return {m_size.x / 2.f + (apply ? offset : -offset),
            settingsRowY(SettingsRows - 1, fade) + ButtonsBelowLastRow * line()};
}

sf::Vector2f MenuLayout::credits(float fade) const
{
    return {m_size.x / 2.f, 0.76f * m_size.y + 0.08f * m_size.y * (1.f - fade)};
}

sf::Text MenuLayout::text(const sf::Font& font, const std::string& string, float sizeFactor, float alignX,
                          sf::Vector2f anchor) const
{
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
