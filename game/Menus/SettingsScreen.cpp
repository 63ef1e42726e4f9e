#include "Menus/SettingsScreen.hpp"

#include "Menus/MenuLayout.hpp"
#include "Menus/MenuScene.hpp"
#include "Shared/Preferences.hpp"
#include "Ui/MenuStyle.hpp"

#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/Settings.hpp>
#include <kobal/System/Window.hpp>

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Shader.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr std::size_t CancelFlag = MenuLayout::CancelElement;
constexpr std::size_t ApplyFlag = MenuLayout::ApplyElement;

sf::Vector2u sizeOf(const sf::VideoMode& mode)
{
    return {mode.width, mode.height};
}

std::string resolutionText(sf::Vector2u size)
{
    return std::to_string(size.x) + " x " + std::to_string(size.y);
}

/// The mode the settings file holds; an unknown one opens a plain window (see Game::configure), so that
/// is what the menu shows.
ScreenMode storedScreenMode()
{
    return static_cast<ScreenMode>(screenmode::known(kb::Settings::screenMode()));
}
} // namespace

bool SettingsState::operator==(const SettingsState& other) const
{
    return fullResolution == other.fullResolution && windowResolution == other.windowResolution &&
           screenMode == other.screenMode && musicVolume == other.musicVolume &&
           soundVolume == other.soundVolume && screenShake == other.screenShake &&
           reduceFlashes == other.reduceFlashes && hints == other.hints && runLine == other.runLine &&
           difficulty == other.difficulty;
}

void SettingsScreen::load(const MenuLayout& layout)
{
    if (kb::ShaderAsset* shader =
            kb::AssetManager::loadShader("volumeshader", "data/effects/volumescale.frag", false))
        m_volumeShader = shader->get();
    menustyle::setUpSprite(m_volumeSprite, menustyle::picture("volumescale", "data/volumescale.png"),
                           {300.f, 10.f}, layout.scaleY());
    loadState();
}

void SettingsScreen::loadState()
{
    m_pending.fullResolution = sizeOf(kb::Settings::videoMode(1));
    m_pending.windowResolution = sizeOf(kb::Settings::videoMode(0));
    m_pending.screenMode = storedScreenMode();
    m_pending.musicVolume = kb::Settings::musicVolume();
    m_pending.soundVolume = kb::Settings::soundVolume();
    m_pending.screenShake = kb::Settings::screenShake();
    m_pending.reduceFlashes = kb::Settings::reduceFlashes();
    m_pending.hints = preferences::hintsOn();
    m_pending.runLine = preferences::runLineShown();
    m_pending.difficulty = preferences::difficulty();
    m_applied = m_pending;
}

void SettingsScreen::update(const MenuLayout& layout)
{
    m_volumeSprite.setScale(layout.scaleY(), layout.scaleY());
}

// --- Leaving ----------------------------------------------------------------------------------------------

void SettingsScreen::leaveSettings(bool apply)
{
    if (apply)
        this->apply();
    else
        cancel();
    m_menu->closeSubmenu();
}

void SettingsScreen::leaveWithSound(bool apply)
{
    leaveSettings(apply);
    MenuScene::playSound(apply ? "menu_confirm" : "menu_back", 80.f);
}

void SettingsScreen::apply()
{
    const ScreenMode mode = m_pending.screenMode;
    const bool resolutionChanged =
        (mode == ScreenMode::Fullscreen && m_pending.fullResolution != m_applied.fullResolution) ||
        (mode == ScreenMode::Windowed && m_pending.windowResolution != m_applied.windowResolution);
    if (mode != m_applied.screenMode || resolutionChanged)
        screenmode::apply(static_cast<unsigned>(mode), mode == ScreenMode::Fullscreen
                                                           ? m_pending.fullResolution
                                                           : m_pending.windowResolution);
    kb::Settings::setMusicVolume(m_pending.musicVolume);
    kb::Settings::setSoundVolume(m_pending.soundVolume);
    kb::Settings::setScreenShake(m_pending.screenShake);
    kb::Settings::setReduceFlashes(m_pending.reduceFlashes);
    preferences::setHintsOn(m_pending.hints);
    preferences::setRunLineShown(m_pending.runLine);
    preferences::setDifficulty(m_pending.difficulty);
    kb::Settings::save();
    m_applied = m_pending;
}

void SettingsScreen::cancel()
{
    m_pending = m_applied;
    kb::Settings::setMusicVolume(m_applied.musicVolume);
    kb::Settings::setSoundVolume(m_applied.soundVolume);
}

void SettingsScreen::followScreenMode()
{
    const ScreenMode mode = storedScreenMode();
    m_applied.screenMode = mode;
    m_pending.screenMode = mode;
}

void SettingsScreen::openControls()
{
    m_menu->openSubmenu(MenuScene::Submenu::Controls);
    MenuScene::playSound("menu_confirm", 80.f);
}

// --- Input ------------------------------------------------------------------------------------------------

void SettingsScreen::takeKeys()
{
    if (menucontrols::backPressed())
        leaveSettings(false);
}

void SettingsScreen::navigate(const menucontrols::PadMoves& pad)
{
    if (pad.back)
    {
        leaveWithSound(false);
        return;
    }
    if (pad.vertical != 0)
        m_menu->moveFocus(pad.vertical, MenuLayout::SettingsElements);
    if ((pad.horizontal != 0 || pad.confirm) && !MenuScene::padPoints())
    {
        m_menu->moveFocus(0, MenuLayout::SettingsElements);
        return;
    }
    const int focus = m_menu->focusedElement();
    const bool onRow = focus < MenuLayout::SettingsRows;
    // Left and right change a row's value; the controls entry only opens.
    if (pad.horizontal != 0 && onRow && MenuLayout::isBarRow(focus))
        stepBar(focus, pad.horizontal);
    else if (pad.horizontal != 0 && onRow && focus != MenuLayout::ControlsRow)
        clickRow(focus, pad.horizontal);
    if (!pad.confirm)
        return;
    if (onRow)
        clickRow(focus, 1);
    else if (focus == MenuLayout::CancelElement || focus == MenuLayout::ApplyElement)
        leaveWithSound(focus == MenuLayout::ApplyElement);
}

void SettingsScreen::takeClicks(bool cancelHovered, bool applyHovered, int hoveredRow)
{
    // Both buttons are asked, so that both clicks are used up.
    const bool leftClick = menucontrols::clickPressed();
    const bool rightClick = menucontrols::backClickPressed();
    if (!leftClick && !rightClick)
        return;
    if (leftClick && (cancelHovered || applyHovered))
        leaveWithSound(applyHovered && !cancelHovered);
    if (hoveredRow >= 0)
        clickRow(hoveredRow, leftClick ? 1 : -1);
}

void SettingsScreen::takeListKey()
{
    if (menucontrols::listResolutionsPressed())
        kb::Window::listResolutions(); // writes the list to standard output, for bug reports
}

// --- Drawing ----------------------------------------------------------------------------------------------

void SettingsScreen::draw(sf::RenderTarget& target, float fade, float opacity, bool active)
{
    const int hoveredRow = drawRows(target, fade, opacity, active);
    const MenuLayout& layout = m_menu->layout();
    const bool cancel =
        m_menu->drawMenuItem(target, "Cancel", opacity, MenuLayout::SettingsTextSize, 0.5f, true,
                             layout.settingsButton(false, fade), active ? static_cast<int>(CancelFlag) : -1);
    const bool apply =
        m_menu->drawMenuItem(target, "Apply", opacity, MenuLayout::SettingsTextSize, 0.5f, true,
                             layout.settingsButton(true, fade), active ? static_cast<int>(ApplyFlag) : -1);
    if (active)
    {
        m_menu->markHover(CancelFlag, cancel);
        m_menu->markHover(ApplyFlag, apply);
        takeClicks(cancel, apply, hoveredRow);
    }
    takeListKey();
}

int SettingsScreen::drawRows(sf::RenderTarget& target, float fade, float opacity, bool active)
{
    const MenuLayout& layout = m_menu->layout();
    if (active)
        m_menu->beginHover();
    int hoveredRow = -1;
    for (int row = 0; row < MenuLayout::SettingsRows; ++row)
    {
        // The mouse hovers the values; the gamepad's highlight lights the whole row, its label too.
        const bool labelLit = active && MenuScene::padPoints() && m_menu->focusedElement() == row;
        m_menu->drawMenuItem(target, MenuLayout::SettingsLabels[row], opacity, MenuLayout::SettingsTextSize,
                             0.f, labelLit, layout.settingsLabel(row, fade), labelLit ? row : -1);
        const bool hovered =
            MenuLayout::isBarRow(row)
                ? drawBar(target, row, fade, opacity, active)
                : m_menu->drawMenuItem(target, valueText(row), opacity, MenuLayout::SettingsTextSize, 1.f,
                                       true, layout.settingsValue(row, fade), active ? row : -1);
        if (active)
            hoveredRow = m_menu->trackHover(row, hovered, hoveredRow);
    }
    return hoveredRow;
}

bool SettingsScreen::drawBar(sf::RenderTarget& target, int row, float fade, float opacity, bool active)
{
    m_volumeSprite.setColor(sf::Color(255, 255, 255, menustyle::alphaOf(opacity)));
    const MenuLayout& layout = m_menu->layout();
    m_volumeSprite.setPosition(m_menu->font() ? layout.settingsBar(*m_menu->font(), row, fade)
                                              : layout.settingsValue(row, fade));
    const sf::FloatRect bar = m_volumeSprite.getGlobalBounds();
    const bool hovered = m_menu->hoveredAt(bar, active ? row : -1);
    if (m_volumeShader)
    {
        m_volumeShader->setUniform("u_progress", barValue(row) / 100.f);
        m_volumeShader->setUniform("u_hover", hovered ? 1.f : 0.f);
    }
    target.draw(m_volumeSprite, m_volumeShader);
    if (active && hovered)
        dragBar(row, bar);
    return hovered;
}

void SettingsScreen::dragBar(int row, const sf::FloatRect& bar)
{
    if (!m_menu->clickArmed() || !menucontrols::clickHeld())
        return;
    const float v = std::clamp((m_menu->mouse().left - bar.left) / bar.width, 0.f, 1.f) * 100.f;
    const float step = barStep(row);
    setBarValue(row, step * std::trunc(v / step + 0.5f));
}

std::string SettingsScreen::valueText(int row) const
{
    switch (row)
    {
    case MenuLayout::ScreenModeRow:
        return MenuLayout::ScreenModeNames[static_cast<unsigned>(m_pending.screenMode)];
    case MenuLayout::ReduceFlashesRow:
        return MenuLayout::OnOffNames[m_pending.reduceFlashes ? 1 : 0];
    case MenuLayout::HintsRow:
        return MenuLayout::OnOffNames[m_pending.hints ? 1 : 0];
    case MenuLayout::RunLineRow:
        return MenuLayout::OnOffNames[m_pending.runLine ? 1 : 0];
    case MenuLayout::DifficultyRow:
        return difficulty::name(m_pending.difficulty);
    case MenuLayout::ControlsRow:
        return MenuLayout::ControlsEntry;
    default:
        break;
    }
    switch (m_pending.screenMode)
    {
    case ScreenMode::FullWindowed:
        return resolutionText(sizeOf(kb::Settings::videoMode(2)));
    case ScreenMode::Fullscreen:
        return resolutionText(m_pending.fullResolution);
    default:
        return resolutionText(m_pending.windowResolution);
    }
}

// --- Editing ----------------------------------------------------------------------------------------------

void SettingsScreen::clickRow(int row, int direction)
{
    if (MenuLayout::isBarRow(row))
        return; // the bars are dragged
    if (row == MenuLayout::ControlsRow)
    {
        // An entry, like the main screen's items: it opens on a left click only.
        if (direction > 0)
            openControls();
        return;
    }
    if (row == MenuLayout::ResolutionRow && m_pending.screenMode != ScreenMode::FullWindowed)
        stepResolution(direction);
    else if (row == MenuLayout::ScreenModeRow)
        stepScreenMode(direction);
    else if (row == MenuLayout::ReduceFlashesRow)
        m_pending.reduceFlashes = !m_pending.reduceFlashes;
    else if (row == MenuLayout::HintsRow)
        m_pending.hints = !m_pending.hints;
    else if (row == MenuLayout::RunLineRow)
        m_pending.runLine = !m_pending.runLine;
    else if (row == MenuLayout::DifficultyRow)
        m_pending.difficulty =
            m_pending.difficulty == Difficulty::Standard ? Difficulty::Gentle : Difficulty::Standard;
    MenuScene::playSound(direction > 0 ? "menu_confirm" : "menu_back", 80.f);
}

void SettingsScreen::stepScreenMode(int direction)
{
    const int modes = 3;
    const int mode = static_cast<int>(m_pending.screenMode);
    m_pending.screenMode = static_cast<ScreenMode>((mode + direction + modes) % modes);
}

void SettingsScreen::stepResolution(int direction)
{
    const std::vector<sf::VideoMode> resolutions = kb::Window::listResolutions();
    if (resolutions.empty())
        return; // a desktop too small for any listed mode keeps what it has
    sf::Vector2u& edited = m_pending.screenMode == ScreenMode::Fullscreen ? m_pending.fullResolution
                                                                          : m_pending.windowResolution;
    const auto found = std::find_if(resolutions.begin(), resolutions.end(),
                                    [&](const sf::VideoMode& mode) { return sizeOf(mode) == edited; });
    // A resolution that is not listed stands just past the end.
    int index = static_cast<int>(found - resolutions.begin()) + direction;
    const int count = static_cast<int>(resolutions.size());
    if (index >= count)
        index = 0;
    else if (index < 0)
        index = count - 1;
    edited = sizeOf(resolutions[static_cast<std::size_t>(index)]);
}

float& SettingsScreen::barValue(int row)
{
    if (row == MenuLayout::MusicRow)
        return m_pending.musicVolume;
    return row == MenuLayout::SoundRow ? m_pending.soundVolume : m_pending.screenShake;
}

float SettingsScreen::barStep(int row)
{
    return row == MenuLayout::ScreenShakeRow ? 5.f : 2.5f;
}

void SettingsScreen::stepBar(int row, int direction)
{
    setBarValue(row, std::clamp(barValue(row) + barStep(row) * static_cast<float>(direction), 0.f, 100.f));
    MenuScene::playSound("menu_select", 50.f);
}

void SettingsScreen::setBarValue(int row, float value)
{
    barValue(row) = value;
    // Heard at once; the shake shows only in a game, once applied.
    if (row == MenuLayout::MusicRow)
        kb::Settings::setMusicVolume(value);
    else if (row == MenuLayout::SoundRow)
        kb::Settings::setSoundVolume(value);
}
