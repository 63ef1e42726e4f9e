/*
 * Edits a copy of the settings and writes it back only on Apply. m_pending holds what the screen
 * shows and changes, m_applied what was last loaded or applied; apply copies the first over the
 * second, cancel the second over the first. Volumes are the exception, as they reach kb::Settings
 * while they are edited and have to be put back on cancel. The keys and pad come in through
 * navigate, the mouse through draw, which finds the hovered tab, row or button and passes it to
 * takeClicks. Both paths meet in clickRow, showPage and leaveWithSound.
 */
#include "Menus/SettingsScreen.hpp"

#include "Menus/MenuLayout.hpp"
#include "Menus/MenuScene.hpp"
#include "Menus/SettingsFocus.hpp"
#include "Shared/Preferences.hpp"
#include "Ui/MenuStyle.hpp"

#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/Settings.hpp>
#include <kobal/System/Window.hpp>

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Shader.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace
{
// The buttons' element numbers as the unsigned type that markHover is given; drawMenuItem gets the
// same numbers as int.
constexpr std::size_t CancelFlag = MenuLayout::CancelElement;
constexpr std::size_t ApplyFlag = MenuLayout::ApplyElement;
/// The tabs of the pages not shown are drawn this much fainter than the one shown.
constexpr float OtherTabOpacity = 0.55f;

sf::Vector2u sizeOf(const sf::VideoMode& mode)
{
    return {mode.width, mode.height};
}

std::string resolutionText(sf::Vector2u size)
{
    return std::to_string(size.x) + " x " + std::to_string(size.y);
}

/// A bar's value as a percent: whole ones plainly, the volumes' half steps with their decimal.
std::string percentText(float value)
{
    char text[16];
    // Anything that would print as ".0" counts as whole: 40 gives "40 %" and 42.5 gives "42.5 %".
    const bool whole = std::fabs(value - std::round(value)) < 0.05f;
    std::snprintf(text, sizeof text, whole ? "%.0f %%" : "%.1f %%", static_cast<double>(value));
    return text;
}

const char* onOff(bool on)
{
    return MenuLayout::OnOffNames[on ? 1 : 0];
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
    // Every field has to be named here, or two states that differ only in a new one compare as
    // equal. A new setting also needs its line in loadState and in apply.
    return fullResolution == other.fullResolution && windowResolution == other.windowResolution &&
           screenMode == other.screenMode && musicVolume == other.musicVolume &&
           soundVolume == other.soundVolume && screenShake == other.screenShake &&
           reduceFlashes == other.reduceFlashes && vsync == other.vsync &&
           screenEffects == other.screenEffects && hints == other.hints && runLine == other.runLine &&
           difficulty == other.difficulty;
}

void SettingsScreen::load()
{
    // The shader is optional: when it does not load, m_volumeShader is not set here and drawBar
    // can do without it.
    if (kb::ShaderAsset* shader =
            kb::AssetManager::loadShader("volumeshader", "data/effects/volumescale.frag", false))
        m_volumeShader = shader->get();
    // Placed and sized on each bar's track as it is drawn.
    menustyle::setUpSprite(m_volumeSprite, menustyle::picture("volumescale", "data/volumescale.png"), {},
                           1.f);
    loadState();
}

void SettingsScreen::loadState()
{
    // The index picks the stored size: 1 for fullscreen, 0 for the window. valueText asks for 2
    // when the mode is FullWindowed.
    m_pending.fullResolution = sizeOf(kb::Settings::videoMode(1));
    m_pending.windowResolution = sizeOf(kb::Settings::videoMode(0));
    m_pending.screenMode = storedScreenMode();
    m_pending.musicVolume = kb::Settings::musicVolume();
    m_pending.soundVolume = kb::Settings::soundVolume();
    m_pending.screenShake = kb::Settings::screenShake();
    m_pending.reduceFlashes = kb::Settings::reduceFlashes();
    m_pending.vsync = kb::Settings::vsync();
    m_pending.screenEffects = kb::Settings::screenEffects();
    m_pending.hints = preferences::hintsOn();
    m_pending.runLine = preferences::runLineShown();
    m_pending.difficulty = preferences::difficulty();
    // Both copies start out equal, so an Apply without edits leaves the window alone.
    m_applied = m_pending;
}

// --- Leaving ----------------------------------------------------------------------------------------------

void SettingsScreen::leaveSettings(bool apply)
{
    // The parameter hides the method of the same name, hence `this->`.
    if (apply)
        this->apply();
    else
        cancel();
    m_menu->closeSubmenu();
}

void SettingsScreen::leaveWithSound(bool apply)
{
    // The sound comes after leaving, once the sound volume has been applied or put back.
    leaveSettings(apply);
    MenuScene::playSound(apply ? "menu_confirm" : "menu_back", 80.f);
}

void SettingsScreen::apply()
{
    const ScreenMode mode = m_pending.screenMode;
    // Only the size that the chosen mode uses counts. In FullWindowed neither does, so a changed
    // size alone does not touch the window there.
    const bool resolutionChanged =
        (mode == ScreenMode::Fullscreen && m_pending.fullResolution != m_applied.fullResolution) ||
        (mode == ScreenMode::Windowed && m_pending.windowResolution != m_applied.windowResolution);
    // Set first: a window opened anew is paced as the settings say, the one kept is told.
    kb::Settings::setVsync(m_pending.vsync);
    // The window is touched only when its mode or size really changed. A change of vsync alone
    // takes the lighter branch below, which just paces the present window anew.
    if (mode != m_applied.screenMode || resolutionChanged)
        screenmode::apply(static_cast<unsigned>(mode), mode == ScreenMode::Fullscreen
                                                           ? m_pending.fullResolution
                                                           : m_pending.windowResolution);
    else if (m_pending.vsync != m_applied.vsync)
        kb::Window::applyFramePacing();
    kb::Settings::setScreenEffects(m_pending.screenEffects);
    kb::Settings::setMusicVolume(m_pending.musicVolume);
    kb::Settings::setSoundVolume(m_pending.soundVolume);
    kb::Settings::setScreenShake(m_pending.screenShake);
    kb::Settings::setReduceFlashes(m_pending.reduceFlashes);
    preferences::setHintsOn(m_pending.hints);
    preferences::setRunLineShown(m_pending.runLine);
    preferences::setDifficulty(m_pending.difficulty);
    // Saved once, after every setter has run, so that the file gets the whole set.
    kb::Settings::save();
    // From here on cancel returns to these values, and a second Apply finds no difference.
    m_applied = m_pending;
}

void SettingsScreen::cancel()
{
    // Only the volumes need setting back outside this screen, because setBarValue wrote them
    // during the edit. The other edits lived in m_pending alone.
    m_pending = m_applied;
    kb::Settings::setMusicVolume(m_applied.musicVolume);
    kb::Settings::setSoundVolume(m_applied.soundVolume);
}

void SettingsScreen::followScreenMode()
{
    // Takes over a screen mode that was changed elsewhere. It goes into both copies so that it
    // does not count as an edit to apply; the other pending edits stay, but a mode chosen and not
    // yet applied is replaced.
    const ScreenMode mode = storedScreenMode();
    m_applied.screenMode = mode;
    m_pending.screenMode = mode;
}

void SettingsScreen::openControls()
{
    // Neither applies nor cancels, so the pending edits are still there afterwards.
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
    // The page turns before the highlight walks, so that the steps are counted on the page now
    // shown.
    if (pad.page != 0)
        turnPage(pad.page);
    if (pad.vertical != 0)
        walkFocus(pad.vertical);
    if ((pad.horizontal != 0 || pad.confirm) && !MenuScene::padPoints())
    {
        // While the mouse points, a first left, right or confirm changes no value. walkFocus(0)
        // moves the highlight nowhere and only makes it the pointer.
        walkFocus(0);
        return;
    }
    // Read only now, since the page turn and the walk above may both have moved it.
    const int focus = m_menu->focusedElement();
    if (focus == MenuLayout::TabsElement)
    {
        // On the tabs left and right turn the page, and confirm goes down to its first row.
        if (pad.horizontal != 0)
            turnPage(pad.horizontal);
        else if (pad.confirm)
            m_menu->setFocus(MenuLayout::firstRowOf(m_page));
        return;
    }
    // Rows are numbered below SettingsRows, the buttons and the tabs from there on.
    const bool onRow = focus < MenuLayout::SettingsRows;
    // Left and right change a row's value; the controls entry only opens.
    if (pad.horizontal != 0 && onRow && MenuLayout::isBarRow(focus))
        stepBar(focus, pad.horizontal);
    else if (pad.horizontal != 0 && onRow && focus != MenuLayout::ControlsRow)
        clickRow(focus, pad.horizontal);
    if (!pad.confirm)
        return;
    // Confirm acts as a left click, a step forward. On a bar it does nothing, as clickRow leaves
    // bars alone.
    if (onRow)
        clickRow(focus, 1);
    else if (focus == MenuLayout::CancelElement || focus == MenuLayout::ApplyElement)
        leaveWithSound(focus == MenuLayout::ApplyElement);
}

void SettingsScreen::walkFocus(int steps)
{
    // With the mouse pointing, the first step only brings the highlight up where it stands; the
    // steps count from the next press.
    if (MenuScene::padPoints())
        m_menu->setFocus(settingsfocus::next(m_page, m_menu->focusedElement(), steps));
    menucontrols::pointWithHighlight();
}

void SettingsScreen::showPage(int page)
{
    m_page = page;
    m_menu->setFocus(settingsfocus::afterPageTurn(page, m_menu->focusedElement()));
}

void SettingsScreen::turnPage(int direction)
{
    // Taken before showPage, which may move the highlight, because the sound below depends on
    // where it was.
    const int focus = m_menu->focusedElement();
    // Adding the number of pages keeps the sum from going negative: with three pages, turning back
    // from page 0 gives (0 - 1 + 3) % 3 = 2.
    showPage((m_page + direction + MenuLayout::SettingsPages) % MenuLayout::SettingsPages);
    // A highlight that lands on another row or tab plays that one's hover sound already.
    if (!MenuScene::padPoints() || focus == MenuLayout::CancelElement || focus == MenuLayout::ApplyElement)
        MenuScene::playSound("menu_select", 50.f);
}

void SettingsScreen::takeClicks(bool cancelHovered, bool applyHovered, int hoveredRow, int hoveredTab)
{
    // Both buttons are asked, so that both clicks are used up.
    const bool leftClick = menucontrols::clickPressed();
    const bool rightClick = menucontrols::backClickPressed();
    if (!leftClick && !rightClick)
        return;
    // A click on the tab already shown changes nothing. After a real turn the method returns,
    // since hoveredRow was found on the old page.
    if (leftClick && hoveredTab >= 0 && hoveredTab != m_page)
    {
        showPage(hoveredTab);
        MenuScene::playSound("menu_confirm", 80.f);
        return;
    }
    // Cancel wins should both buttons report the mouse, so unclear input stores nothing.
    if (leftClick && (cancelHovered || applyHovered))
        leaveWithSound(applyHovered && !cancelHovered);
    // Left steps forward and right steps back; when both come at once, left counts.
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
    // Starts the hover bookkeeping that the tabs, rows and buttons report to further down, so it
    // comes before any of them is drawn.
    if (active)
        m_menu->beginHover();
    const int hoveredTab = drawTabs(target, fade, opacity, active);
    const int hoveredRow = drawRows(target, fade, opacity, active);
    const MenuLayout& layout = m_menu->layout();
    // An inactive screen passes -1, which is no element's number, so the button stands for nothing
    // that the highlight could be on.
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
        // Clicks wait until all is drawn: they may turn the page or close the screen, and the
        // hovered numbers hold for the page just drawn.
        takeClicks(cancel, apply, hoveredRow, hoveredTab);
    }
    takeListKey();
}

int SettingsScreen::drawTabs(sf::RenderTarget& target, float fade, float opacity, bool active)
{
    if (!m_menu->font())
        return -1;
    const MenuLayout& layout = m_menu->layout();
    const sf::FloatRect line = layout.settingsTabLine(*m_menu->font(), fade);
    sf::RectangleShape rule({line.width, line.height});
    rule.setPosition(line.left, line.top);
    // The rule is drawn at 0.3 of the screen's opacity, so that the mark under the page shown
    // stands out on it.
    rule.setFillColor(menustyle::textColour(true, false, menustyle::alphaOf(0.3f * opacity)));
    target.draw(rule);

    int hoveredTab = -1;
    for (int page = 0; page < MenuLayout::SettingsPages; ++page)
    {
        const bool shown = page == m_page;
        const sf::Text title =
            layout.text(*m_menu->font(), MenuLayout::SettingsPageNames[page], MenuLayout::SettingsTabTextSize,
                        0.5f, layout.settingsTab(page, fade));
        const sf::FloatRect bounds = title.getGlobalBounds();
        // The highlight on the row of tabs stands on the page shown, where left and right turn it.
        const bool hovered =
            active && m_menu->hoveredAt(bounds, shown ? static_cast<int>(MenuLayout::TabsElement) : -1);
        menustyle::drawText(target, title, shown ? opacity : OtherTabOpacity * opacity, true, hovered);
        if (shown)
        {
            // The page shown is underlined across its title, on the line under the tabs.
            sf::RectangleShape mark({bounds.width, 3.f * line.height});
            // Centres the thicker mark on the rule: a rule at 100 and 2 high gets a mark 6 high
            // from 100 + 1 - 3 = 98 to 104.
            mark.setPosition(bounds.left, line.top + line.height / 2.f - mark.getSize().y / 2.f);
            mark.setFillColor(menustyle::textColour(true, true, menustyle::alphaOf(opacity)));
            target.draw(mark);
        }
        if (active)
            m_menu->markHover(static_cast<std::size_t>(MenuLayout::TabsElement + page), hovered);
        if (hovered)
            hoveredTab = page;
    }
    return hoveredTab;
}

int SettingsScreen::drawRows(sf::RenderTarget& target, float fade, float opacity, bool active)
{
    const MenuLayout& layout = m_menu->layout();
    const sf::Font* font = m_menu->font();
    int hoveredRow = -1;
    // Row numbers run through all pages, so they index SettingsLabels directly and need no offset
    // for the page.
    for (int row = MenuLayout::firstRowOf(m_page); row < MenuLayout::endRowOf(m_page); ++row)
    {
        // The whole line from the label to the value is the target, so the gap between the two can
        // be hovered and clicked as well.
        const bool lit = active && m_menu->hoveredAt(rowLine(row, fade), row);
        if (font)
        {
            const sf::Text label =
                layout.text(*font, MenuLayout::SettingsLabels[row], MenuLayout::SettingsTextSize, 0.f,
                            layout.settingsLabel(row, fade));
            // White at rest, as a title; lit in the values' hover colour.
            menustyle::drawText(target, label, opacity, lit, lit);
        }
        if (MenuLayout::isBarRow(row))
            drawBar(target, row, fade, opacity, active, lit);
        else if (font)
            menustyle::drawText(target,
                                layout.text(*font, valueText(row), MenuLayout::SettingsTextSize, 1.f,
                                            layout.settingsValue(row, fade)),
                                opacity, true, lit);
        if (active)
            hoveredRow = m_menu->trackHover(row, lit, hoveredRow);
    }
    return hoveredRow;
}

// Spans the row from the label's left end to the value's right end. Without a font the label's own
// y serves as the middle.
sf::FloatRect SettingsScreen::rowLine(int row, float fade) const
{
    const MenuLayout& layout = m_menu->layout();
    const sf::Vector2f left = layout.settingsLabel(row, fade);
    const sf::Vector2f right = layout.settingsValue(row, fade);
    // On the middle of the row's capitals, as the bars are, and less than half the distance to the rows
    // above and below, so that two lines never share a pixel.
    float middle = left.y;
    if (const sf::Font* font = m_menu->font())
    {
        const sf::FloatRect capital =
            layout.text(*font, "H", MenuLayout::SettingsTextSize, 0.f, left).getGlobalBounds();
        middle = capital.top + capital.height / 2.f;
    }
    // This is half the height: with a line of 50 the row reaches 15 up and 15 down, 30 in all.
    const float height = 0.3f * layout.line();
    return {left.x, middle - height, right.x - left.x, 2.f * height};
}

void SettingsScreen::drawBar(sf::RenderTarget& target, int row, float fade, float opacity, bool active,
                             bool lit)
{
    const sf::Font* font = m_menu->font();
    if (!font)
        return; // placed by the font, as the labels it stands beside
    const MenuLayout& layout = m_menu->layout();
    const sf::FloatRect bar = layout.settingsBar(*font, row, fade);
    const float value = barValue(row);
    // White leaves the picture's colours as they are, so only the alpha fades it. One sprite
    // serves all the bars and is therefore coloured, placed and scaled anew for each.
    m_volumeSprite.setColor(sf::Color(255, 255, 255, menustyle::alphaOf(opacity)));
    m_volumeSprite.setPosition(bar.left, bar.top);
    // The scale is the wanted size over the picture's: a track half as wide as BarPictureWidth
    // gives 0.5. Those constants have to match the picture.
    m_volumeSprite.setScale(bar.width / MenuLayout::BarPictureWidth,
                            bar.height / MenuLayout::BarPictureHeight);
    if (m_volumeShader)
    {
        // The shader is shared too, so both values are set before each bar is drawn. The progress
        // goes from 0 to 1: a value of 42.5 is passed as 0.425.
        m_volumeShader->setUniform("u_progress", value / 100.f);
        m_volumeShader->setUniform("u_hover", lit ? 1.f : 0.f);
    }
    // SFML draws without a shader when the pointer is null, so the plain picture appears.
    target.draw(m_volumeSprite, m_volumeShader);
    drawKnob(target, layout.settingsKnob(bar, value / 100.f), opacity, lit);
    menustyle::drawText(target,
                        layout.text(*font, percentText(value), MenuLayout::SettingsTextSize, 1.f,
                                    layout.settingsValue(row, fade)),
                        opacity, true, lit);

    // The knob's reach at both ends belongs to the bar: a click there sets the end's value.
    const sf::FloatRect grip = layout.settingsKnob(bar, 0.f);
    // As wide as the bar but as high as the knob, so the mouse can take hold of the knob above and
    // below the track.
    const sf::FloatRect track(bar.left, grip.top, bar.width, grip.height);
    // The drag follows the drawing, so a new value shows from the next draw on.
    if (active && !MenuScene::padPoints() && track.intersects(m_menu->mouse()))
        dragBar(row, bar);
}

void SettingsScreen::drawKnob(sf::RenderTarget& target, const sf::FloatRect& knob, float opacity,
                              bool lit) const
{
    const float radius = knob.width / 2.f;
    const float rim = std::max(1.f, radius / 5.f);
    // SFML puts an outline outside the shape, so the disc is made smaller by the rim: a knob 20
    // wide has a radius of 10, made of a disc of 8 and a rim of 2.
    sf::CircleShape disc(radius - rim);
    // With the origin at its centre, the disc is placed by the knob's middle.
    disc.setOrigin(disc.getRadius(), disc.getRadius());
    disc.setPosition(knob.left + radius, knob.top + radius);
    disc.setOutlineThickness(rim);
    disc.setOutlineColor(sf::Color(20, 13, 7, menustyle::alphaOf(opacity)));
    disc.setFillColor(menustyle::textColour(true, lit, menustyle::alphaOf(opacity)));
    target.draw(disc);
}

void SettingsScreen::dragBar(int row, const sf::FloatRect& bar)
{
    // The button has only to be held, not newly pressed, so the value follows the mouse for as
    // long as it stays on the track.
    if (!m_menu->clickArmed() || !menucontrols::clickHeld())
        return;
    const float v = std::clamp((m_menu->mouse().left - bar.left) / bar.width, 0.f, 1.f) * 100.f;
    const float step = barStep(row);
    // Snaps to the nearest step. 130 pixels along a bar of 300 is 43.3; 43.3 / 2.5 + 0.5 = 17.8 is
    // cut to 17, which gives 42.5. Cutting rounds properly because v is never negative.
    setBarValue(row, step * std::trunc(v / step + 0.5f));
}

std::string SettingsScreen::valueText(int row) const
{
    // The resolution row has no case here: it leaves through the default, and its text is chosen
    // by the second switch.
    switch (row)
    {
    case MenuLayout::ScreenModeRow:
        return MenuLayout::ScreenModeNames[static_cast<unsigned>(m_pending.screenMode)];
    case MenuLayout::VsyncRow:
        return onOff(m_pending.vsync);
    case MenuLayout::ScreenEffectsRow:
        return onOff(m_pending.screenEffects);
    case MenuLayout::ReduceFlashesRow:
        return onOff(m_pending.reduceFlashes);
    case MenuLayout::HintsRow:
        return onOff(m_pending.hints);
    case MenuLayout::RunLineRow:
        return onOff(m_pending.runLine);
    case MenuLayout::MusicRow:
    case MenuLayout::SoundRow:
    case MenuLayout::ScreenShakeRow:
        return percentText(barValue(row));
    case MenuLayout::DifficultyRow:
        return difficulty::name(m_pending.difficulty);
    case MenuLayout::ControlsRow:
        return MenuLayout::ControlsEntry;
    default:
        break;
    }
    // Goes by the pending mode, so the size shown changes as soon as the mode is stepped, before
    // anything is applied.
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
    // In FullWindowed the resolution cannot be edited, so the row matches no branch and keeps its
    // value. The switches below have two states and flip the same way for either direction.
    if (row == MenuLayout::ResolutionRow && m_pending.screenMode != ScreenMode::FullWindowed)
        stepResolution(direction);
    else if (row == MenuLayout::ScreenModeRow)
        stepScreenMode(direction);
    else if (row == MenuLayout::VsyncRow)
        m_pending.vsync = !m_pending.vsync;
    else if (row == MenuLayout::ScreenEffectsRow)
        m_pending.screenEffects = !m_pending.screenEffects;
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
    // Has to equal the number of screen modes, which are taken to run from 0 to 2. Stepping back
    // from 0 gives (0 - 1 + 3) % 3 = 2.
    const int modes = 3;
    const int mode = static_cast<int>(m_pending.screenMode);
    m_pending.screenMode = static_cast<ScreenMode>((mode + direction + modes) % modes);
}

void SettingsScreen::stepResolution(int direction)
{
    const std::vector<sf::VideoMode> resolutions = kb::Window::listResolutions();
    if (resolutions.empty())
        return; // a desktop too small for any listed mode keeps what it has
    // A reference, so the assignment at the end edits the pending size of the current mode.
    // FullWindowed does not get here, as clickRow holds it back.
    sf::Vector2u& edited = m_pending.screenMode == ScreenMode::Fullscreen ? m_pending.fullResolution
                                                                          : m_pending.windowResolution;
    const auto found = std::find_if(resolutions.begin(), resolutions.end(),
                                    [&](const sf::VideoMode& mode) { return sizeOf(mode) == edited; });
    // A resolution that is not listed stands just past the end.
    int index = static_cast<int>(found - resolutions.begin()) + direction;
    const int count = static_cast<int>(resolutions.size());
    // Wraps round both ends. With five sizes listed, a step on from 4 gives 5 and so 0. An
    // unlisted size starts at 5: a step on gives 6 and so 0, a step back gives 4, the last.
    if (index >= count)
        index = 0;
    else if (index < 0)
        index = count - 1;
    edited = sizeOf(resolutions[static_cast<std::size_t>(index)]);
}

// Hands out the pending field itself, for setBarValue to write to. Every row but the two volumes
// gets the screen shake, so ask only for bar rows.
float& SettingsScreen::barValue(int row)
{
    if (row == MenuLayout::MusicRow)
        return m_pending.musicVolume;
    return row == MenuLayout::SoundRow ? m_pending.soundVolume : m_pending.screenShake;
}

// The reading twin for the const methods; both have to map the rows alike.
float SettingsScreen::barValue(int row) const
{
    if (row == MenuLayout::MusicRow)
        return m_pending.musicVolume;
    return row == MenuLayout::SoundRow ? m_pending.soundVolume : m_pending.screenShake;
}

float SettingsScreen::barStep(int row)
{
    // Both steps divide 100 evenly, so a drag can reach either end exactly.
    return row == MenuLayout::ScreenShakeRow ? 5.f : 2.5f;
}

void SettingsScreen::stepBar(int row, int direction)
{
    // Steps from the value as it stands, without snapping: 41 goes to 43.5, while 98 would pass
    // the end and stops at 100.
    setBarValue(row, std::clamp(barValue(row) + barStep(row) * static_cast<float>(direction), 0.f, 100.f));
    MenuScene::playSound("menu_select", 50.f);
}

void SettingsScreen::setBarValue(int row, float value)
{
    // Only the pending copy changes for the shake, while a volume also goes to kb::Settings, from
    // where cancel has to take it back.
    barValue(row) = value;
    // Heard at once; the shake shows only in a game, once applied.
    if (row == MenuLayout::MusicRow)
        kb::Settings::setMusicVolume(value);
    else if (row == MenuLayout::SoundRow)
        kb::Settings::setSoundVolume(value);
}
