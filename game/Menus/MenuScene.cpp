#include "Menus/MenuScene.hpp"

#include "Controls/Controls.hpp"
#include "Controls/ScreenMode.hpp"
#include "Menus/GameFlow.hpp"
#include "Menus/MenuControls.hpp"

#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/Camera.hpp>
#include <kobal/System/Input.hpp>
#include <kobal/System/SceneManager.hpp>
#include <kobal/System/Settings.hpp>

#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>

using kb::SceneManager;

namespace
{
const char* const MakerPagePath = "/orvane/?rel=game";
const char* const DefaultMakerHost = "quillan.games";

/// A texture of the menu, loaded once for the whole run; null (reported) when its file is missing.
const sf::Texture* menuTexture(const std::string& id, const std::string& file)
{
    const kb::TextureAsset* asset = kb::AssetManager::loadTexture(id, file, false);
    return asset ? asset->get() : nullptr;
}

void setUpSprite(sf::Sprite& sprite, const sf::Texture* texture, sf::Vector2f origin, float scale)
{
    if (texture)
        sprite.setTexture(*texture, true);
    sprite.setOrigin(origin);
    sprite.setScale(scale, scale);
}

sf::Vector2u sizeOf(const sf::VideoMode& mode)
{
    return {mode.width, mode.height};
}

/// Host names only: letters, digits, dots, hyphens and an optional port, so that the setting can only
/// choose where the fixed page lives, never what kind of address is opened.
bool isHostName(const std::string& host)
{
    if (host.empty() || host.size() > 253 || host.front() == '.' || host.front() == '-')
        return false;
    return std::all_of(host.begin(), host.end(),
                       [](char c) {
                           return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' ||
                                  c == ':';
                       });
}
} // namespace

bool SettingsState::operator==(const SettingsState& other) const
{
    return fullResolution == other.fullResolution && windowResolution == other.windowResolution &&
           screenMode == other.screenMode && musicVolume == other.musicVolume &&
           soundVolume == other.soundVolume && screenShake == other.screenShake &&
           reduceFlashes == other.reduceFlashes;
}

MenuScene::MenuScene(GameFlow* game) : m_game(game) {}

std::string MenuScene::makerPageAddress()
{
    // Read without adding: a missing key must not appear in the settings file as null.
    const Json::Value setting =
        kb::Settings::root.isObject() ? kb::Settings::root.get("website", Json::Value()) : Json::Value();
    const std::string host =
        setting.isString() && isHostName(setting.asString()) ? setting.asString() : DefaultMakerHost;
    return "https://" + host + MakerPagePath;
}

void MenuScene::load()
{
    m_layout = MenuLayout(m_windowSizeF);

    setUpSprite(m_logoSprite, menuTexture("mainlogo", "data/mainlogo.png"), {750.f, 250.f},
                m_layout.scaleY());
    setUpSprite(m_borderSprite, menuTexture("borderglow", "data/mainlogo_border.png"), {750.f, 250.f},
                m_layout.scaleY());
    if (kb::ShaderAsset* shader =
            kb::AssetManager::loadShader("borderglow", "data/effects/borderglow.frag", false))
        m_borderShader = shader->get();
    if (kb::ShaderAsset* shader =
            kb::AssetManager::loadShader("volumeshader", "data/effects/volumescale.frag", false))
        m_volumeShader = shader->get();
    setUpSprite(m_volumeSprite, menuTexture("volumescale", "data/volumescale.png"), {300.f, 10.f},
                m_layout.scaleY());
    m_helpPanel.load();
    setUpSprite(m_makerLogoSprite, menuTexture("quillanlogo", "data/quillan.png"), {-15.f, 100.f},
                0.75f * m_layout.scaleY());
    const sf::Texture* glowMask = menuTexture("glowmask", "data/sweepmask.png");
    if (m_borderShader && glowMask)
        m_borderShader->setUniform("u_mask", *glowMask);

    if (const kb::FontAsset* font = kb::AssetManager::getFont("powerchord"))
        m_font = font->get();

    kb::Camera::position = {std::cos(0.f) * 2000.f - 1000.f, std::sin(0.f) * 1000.f + 2000.f};
    kb::Camera::worldView.setCenter(-kb::Camera::position);

    setUpSprite(m_creditsSprite, menuTexture("credits", "data/credits.png"), {750.f, 500.f},
                m_layout.scaleX());
    loadSettingsState();
}

void MenuScene::loadSettingsState()
{
    m_pending.fullResolution = sizeOf(kb::Settings::videoMode(1));
    m_pending.windowResolution = sizeOf(kb::Settings::videoMode(0));
    // An unknown screen mode opens a plain window (see Game::configure), so that is what the menu shows.
    m_pending.screenMode = screenmode::known(kb::Settings::screenMode());
    m_pending.musicVolume = kb::Settings::musicVolume();
    m_pending.soundVolume = kb::Settings::soundVolume();
    m_pending.screenShake = kb::Settings::screenShake();
    m_pending.reduceFlashes = kb::Settings::reduceFlashes();
    m_applied = m_pending;
}

void MenuScene::update()
{
    m_layout = MenuLayout(m_windowSizeF);
    for (sf::Sprite* sprite : {&m_logoSprite, &m_borderSprite, &m_volumeSprite})
        sprite->setScale(m_layout.scaleY(), m_layout.scaleY());
    m_creditsSprite.setScale(m_layout.scaleX(), m_layout.scaleX());

    // A button still held from the click that opened this screen must be let go before it drags a bar.
    if (!m_clickArmed && !menucontrols::clickHeld())
        m_clickArmed = true;
    m_pauseMode = SceneManager::paused;
    const sf::Vector2i mouse = kb::Input::mousePosition();
    m_mouseRect = {static_cast<float>(mouse.x), static_cast<float>(mouse.y), 1.f, 1.f};
    const float t = m_clock.getElapsedTime().asSeconds();

    if (!m_game->isPlaying())
    {
        // The camera glides after a slow figure over the level behind the main menu.
        const sf::Vector2f target(std::cos(0.05f * t) * 2000.f - 1000.f,
                                  std::sin(0.5f * t) * 1000.f + 2000.f);
        const sf::Vector2f distance = target - kb::Camera::position;
        if (std::hypot(distance.x, distance.y) > 0.f)
        {
            kb::Camera::position += distance / 60.f;
            kb::Camera::worldView.setCenter(-kb::Camera::position);
            kb::Camera::setZoom(2.5f);
        }
    }
    if (m_borderShader)
        m_borderShader->setUniform("u_time", t);

    m_screenFade += ((m_submenu != Main ? 1.05f : -0.05f) - m_screenFade) / 5.f;
    m_screenFade = std::clamp(m_screenFade, 0.f, 1.f);
    // Before the pad and the keys are read: a control being chosen takes every press of the step.
    m_controls.update(m_submenu == Controls);
    navigateWithPad();

    switch (m_submenu)
    {
    case Settings:
        if (menucontrols::backPressed())
        {
            cancelSettings();
            closeSubmenu();
        }
        break;
    case Credits:
        if (menucontrols::clickPressed() || menucontrols::backPressed())
            closeSubmenu();
        break;
    case Controls:
        // While a cell waits, Escape only ends the wait; left unread here, the next step's wait reads it.
        if (!m_controls.waiting() && menucontrols::backPressed())
            closeControls();
        break;
    default:
        // A paused game also resumes with the control that paused it, wherever the player put it.
        if (menucontrols::backPressed() || (m_pauseMode && m_game->isPlaying() && controls::resumePressed()))
        {
            if (m_pauseMode && m_game->isPlaying())
                m_game->resumeGame();
            else if (!m_game->isPlaying())
                SceneManager::running = false;
        }
        break;
    }
}

void MenuScene::openSubmenu(int submenu)
{
    if (submenu == Controls)
    {
        m_controlsReturn = m_submenu;
        m_controlsReturnFocus = m_focus;
        m_controls.open();
    }
    m_previousSubmenu = m_submenu;
    m_submenu = submenu;
    kb::Input::clear();
    m_clickArmed = false;
    m_focus = 0; // a new screen starts at its first element
}

void MenuScene::openControls()
{
    openSubmenu(Controls);
}

void MenuScene::closeControls()
{
    const int focus = m_controlsReturnFocus;
    openSubmenu(m_controlsReturn);
    m_focus = focus;
}

int MenuScene::focus() const
{
    if (!padPoints())
        return -1;
    return m_submenu == Controls ? m_controls.focus() : m_focus;
}

void MenuScene::applySettings()
{
    const unsigned mode = m_pending.screenMode;
    const bool resolutionChanged = (mode == 1 && m_pending.fullResolution != m_applied.fullResolution) ||
                                   (mode == 0 && m_pending.windowResolution != m_applied.windowResolution);
    if (mode != m_applied.screenMode || resolutionChanged)
        screenmode::apply(mode, mode == 1 ? m_pending.fullResolution : m_pending.windowResolution);
    kb::Settings::setMusicVolume(m_pending.musicVolume);
    kb::Settings::setSoundVolume(m_pending.soundVolume);
    kb::Settings::setScreenShake(m_pending.screenShake);
    kb::Settings::setReduceFlashes(m_pending.reduceFlashes);
    kb::Settings::save();
    m_applied = m_pending;
}

void MenuScene::followScreenMode()
{
    const unsigned mode = screenmode::known(kb::Settings::screenMode());
    m_applied.screenMode = mode;
    m_pending.screenMode = mode;
}

void MenuScene::cancelSettings()
{
    m_pending = m_applied;
    kb::Settings::setMusicVolume(m_applied.musicVolume);
    kb::Settings::setSoundVolume(m_applied.soundVolume);
}
