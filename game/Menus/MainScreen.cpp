/*
 * Draws the first menu screen and turns input on it into actions on the game or the menu. load
 * comes first, since it sets up the sprites and the shader that update and draw work on. After
 * that navigate takes the moves of the highlight, takeKeys the keys that leave the screen, and
 * draw the mouse, because hovering is found while the items are drawn. A confirmed or clicked item
 * ends in choose. Whether this is the main or the pause menu is not stored here but asked of
 * MenuScene each time.
 */
#include "Menus/MainScreen.hpp"

#include "Controls/Controls.hpp"
#include "Menus/GameFlow.hpp"
#include "Menus/MenuLayout.hpp"
#include "Menus/MenuScene.hpp"
#include "Runs/Records.hpp"
#include "Runs/RunText.hpp"
#include "Shared/Preferences.hpp"
#include "Ui/MenuStyle.hpp"

#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/Platform.hpp>
#include <kobal/System/SceneManager.hpp>
#include <kobal/System/Settings.hpp>

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Text.hpp>

#include <algorithm>
#include <cctype>

using kb::SceneManager;
using menustyle::picture;
using menustyle::setUpSprite;

namespace
{
const char* const MakerPagePath = "/orvane/?rel=game";
const char* const DefaultMakerHost = "quillan.games";

/// Host names only: letters, digits, dots, hyphens and an optional port, so that the setting can only
/// choose where the fixed page lives, never what kind of address is opened.
bool isHostName(const std::string& host)
{
    // The length counts the port too. "localhost:8080" passes; "quillan.games/x" fails at the
    // slash and "a@b" at the at sign, so neither a path nor a user part gets in.
    if (host.empty() || host.size() > 253 || host.front() == '.' || host.front() == '-')
        return false;
    return std::all_of(host.begin(), host.end(),
                       [](char c) {
                           // isalnum is undefined for negative values, which a plain char can hold
                           // for bytes above 127, hence the cast.
                           return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' ||
                                  c == ':';
                       });
}
} // namespace

std::string MainScreen::makerPageAddress()
{
    // Read without adding: a missing key must not appear in the settings file as null.
    const Json::Value setting =
        kb::Settings::root.isObject() ? kb::Settings::root.get("website", Json::Value()) : Json::Value();
    // A missing key arrives as null, so it fails isString and falls back to the default host, just
    // as a number or a malformed name does.
    const std::string host =
        setting.isString() && isHostName(setting.asString()) ? setting.asString() : DefaultMakerHost;
    return "https://" + host + MakerPagePath;
}

void MainScreen::load(const MenuLayout& layout)
{
    setUpSprite(m_logoSprite, picture("mainlogo", "data/mainlogo.png"), {750.f, 250.f}, layout.scaleY());
    setUpSprite(m_borderSprite, picture("borderglow", "data/mainlogo_border.png"), {750.f, 250.f},
                layout.scaleY());
    if (kb::ShaderAsset* shader =
            kb::AssetManager::loadShader("borderglow", "data/effects/borderglow.frag", false))
        m_borderShader = shader->get();
    m_helpPanel.load();
    setUpSprite(m_makerLogoSprite, picture("quillanlogo", "data/quillan.png"), {-15.f, 100.f},
                0.75f * layout.scaleY());
    const sf::Texture* glowMask = picture("glowmask", "data/sweepmask.png");
    // SFML keeps a pointer to the texture and makes no copy, so the mask has to live as long as
    // the shader uses it.
    if (m_borderShader && glowMask)
        m_borderShader->setUniform("u_mask", *glowMask);
}

void MainScreen::update(const MenuLayout& layout, float time)
{
    for (sf::Sprite* sprite : {&m_logoSprite, &m_borderSprite})
        sprite->setScale(layout.scaleY(), layout.scaleY());
    if (m_borderShader)
        m_borderShader->setUniform("u_time", time);
}

void MainScreen::navigate(const menucontrols::PadMoves& pad)
{
    if (pad.vertical != 0)
        m_menu->moveFocus(pad.vertical, itemCount());
    // Back and Start resume a paused game; on the main menu back does not quit: "Quit" does that.
    if ((pad.back || pad.start) && m_menu->pauseMode() && m_menu->game().isPlaying())
    {
        // Returns straight after this, so that a confirm in the same step does not also choose an
        // item of the menu being left.
        m_menu->game().resumeGame();
        return;
    }
    if (!pad.confirm)
        return;
    // While padPoints() is false, a confirm only calls moveFocus with a step of 0 and chooses
    // nothing; it takes another confirm to act.
    if (!MenuScene::padPoints())
    {
        m_menu->moveFocus(0, itemCount());
        return;
    }
    choose(m_menu->focusedElement());
}

void MainScreen::takeKeys()
{
    GameFlow& game = m_menu->game();
    const bool paused = m_menu->pauseMode() && game.isPlaying();
    // A paused game also resumes with the control that paused it, wherever the player put it.
    if (!menucontrols::backPressed() && !(paused && controls::resumePressed()))
        return;
    // Three cases: a paused game resumes, no game under way quits, and a game under way outside
    // the pause menu is left alone.
    if (paused)
        game.resumeGame();
    else if (!game.isPlaying())
        quit();
}

void MainScreen::draw(sf::RenderTarget& target, float fade, bool active, bool settingsShown)
{
    drawLogo(target, fade, settingsShown);
    const sf::Uint8 beta = static_cast<sf::Uint8>(255 - menustyle::alphaOf(fade));
    const MenuLayout& layout = m_menu->layout();
    m_helpPanel.draw(target, layout.helpPanel(fade, settingsShown), layout.scaleY(), beta);
    const bool makerLogoHovered = drawMakerLogo(target, beta, active);
    const int hoveredItem = drawItems(target, fade, active, settingsShown);
    drawBestRun(target, fade, settingsShown);
    // Clicks come last: they need both hover results, and choose may change the state of the game,
    // which the drawing above still reads.
    if (active)
        takeClicks(makerLogoHovered, hoveredItem);
}

void MainScreen::drawLogo(sf::RenderTarget& target, float fade, bool settingsShown)
{
    const sf::Vector2f logo = m_menu->layout().logo(fade, settingsShown);
    m_logoSprite.setPosition(logo);
    target.draw(m_logoSprite);
    m_borderSprite.setPosition(logo);
    // A null shader is SFML's way of drawing without one, so while the file is missing the border
    // is still added to the picture, just without the sweep.
    sf::RenderStates glow(sf::BlendAdd);
    glow.shader = m_borderShader;
    target.draw(m_borderSprite, glow);
}

bool MainScreen::drawMakerLogo(sf::RenderTarget& target, sf::Uint8 alpha, bool active)
{
    const float bottom = m_menu->m_windowSizeF.y;
    m_makerLogoSprite.setColor(sf::Color(255, 255, 255, alpha));
    // Back to the resting place before the hover test. Tested against the raised logo, a mouse on
    // its lowest 5 pixels would miss, let it drop, hit it again on the next draw and make it
    // flicker.
    m_makerLogoSprite.setPosition(0.f, bottom);
    const bool hovered = active && m_makerLogoSprite.getGlobalBounds().intersects(m_menu->mouse());
    if (hovered)
        m_makerLogoSprite.setPosition(0.f, bottom - 5.f);
    target.draw(m_makerLogoSprite);
    return hovered;
}

int MainScreen::drawItems(sf::RenderTarget& target, float fade, bool active, bool settingsShown)
{
    if (active)
        m_menu->beginHover();
    const char* const* items = m_menu->pauseMode() ? MenuLayout::PauseItems : MenuLayout::MainItems;
    int hoveredItem = -1;
    for (int i = 0; i < itemCount(); ++i)
    {
        const bool hovered =
            m_menu->drawMenuItem(target, items[i], 1.f - fade, MenuLayout::MainTextSize, 1.f, true,
                                 m_menu->layout().mainItem(i, fade, settingsShown), active ? i : -1);
        if (active)
            hoveredItem = m_menu->trackHover(i, hovered, hoveredItem);
    }
    return hoveredItem;
}

void MainScreen::drawBestRun(sf::RenderTarget& target, float fade, bool settingsShown)
{
    // The pause menu is about the game under way, whose run the records do not hold yet.
    const sf::Font* font = m_menu->font();
    const bool shown = !m_menu->pauseMode() && font;
    const Difficulty difficulty = preferences::difficulty();
    m_bestRunLine = shown ? runtext::bestLine(m_menu->game().records().best(difficulty)) : "";
    const std::optional<LastRun>& last = m_menu->game().lastRun();
    m_lastRunLine = shown && last ? runtext::lastLine(last->figures, last->ending) : "";
    // Standard is the game as it is meant: only the other difficulty names itself.
    if (difficulty != Difficulty::Standard)
        m_bestRunLine = runtext::onDifficulty(m_bestRunLine, difficulty::name(difficulty));
    // Uses the run's own difficulty, not the one now preferred, so the two lines can name
    // different ones after the setting changes.
    if (last && last->difficulty != Difficulty::Standard)
        m_lastRunLine = runtext::onDifficulty(m_lastRunLine, difficulty::name(last->difficulty));
    const MenuLayout& layout = m_menu->layout();
    // The run just played stands first, in the amber of a new thing; the records under it.
    sf::Vector2f anchor = layout.bestRun(fade, settingsShown);
    if (!m_lastRunLine.empty())
    {
        const sf::Text text = layout.text(*font, m_lastRunLine, MenuLayout::BestRunTextSize, 1.f, anchor);
        menustyle::drawText(target, text, 1.f - fade, true, true, {1.f, 2.f});
        // Moves down only when the last run was drawn; otherwise the best run takes the first
        // place itself.
        anchor.y += MenuLayout::BestRunLineSpacing * layout.line();
    }
    if (m_bestRunLine.empty())
        return;
    const sf::Text text = layout.text(*font, m_bestRunLine, MenuLayout::BestRunTextSize, 1.f, anchor);
    menustyle::drawText(target, text, 1.f - fade, true, false, {1.f, 2.f});
}

void MainScreen::takeClicks(bool makerLogoHovered, int hoveredItem)
{
    // The hover test stands first so that a click elsewhere is not used up here and still reaches
    // the items.
    if (makerLogoHovered && menucontrols::clickPressed())
        openMakerPage();
    // The click is used up even when it hits no item.
    if (MenuScene::windowActive() && menucontrols::clickPressed() && hoveredItem >= 0)
        choose(hoveredItem);
}

// Has to switch on the same pauseMode as the choice of list in drawItems and choose, or an index
// could run past the shorter list.
int MainScreen::itemCount() const
{
    return m_menu->pauseMode() ? MenuLayout::PauseItemCount : MenuLayout::ItemCount;
}

void MainScreen::choose(int item)
{
    if (item < 0 || item >= itemCount())
        return; // the highlight of the longer main menu, on the pause menu
    GameFlow& game = m_menu->game();
    // Matched by text, so a label changed in MenuLayout must change here too: what matches no
    // branch falls to the last one and quits. Being a std::string, it is compared by its
    // characters, not by pointer.
    const std::string chosen =
        m_menu->pauseMode() ? MenuLayout::PauseItems[item] : MenuLayout::MainItems[item];
    if (chosen == "New game")
        game.startGame();
    else if (chosen == "Resume")
        game.resumeGame();
    else if (chosen == "Runs")
        m_menu->openSubmenu(MenuScene::Submenu::Runs);
    else if (chosen == "Settings")
        m_menu->openSubmenu(MenuScene::Submenu::Settings);
    else if (chosen == "Credits")
        m_menu->openSubmenu(MenuScene::Submenu::Credits);
    else if (chosen == "Retire")
        game.returnToMenu();
    else
        quit();
    MenuScene::playSound("menu_confirm", 80.f);
}

void MainScreen::quit()
{
    // Only clears a flag and returns, so choose still gets to its sound afterwards.
    SceneManager::running = false;
}

void MainScreen::openMakerPage()
{
    kb::platform::openUrl(makerPageAddress());
}
