/*
 * Drives the real game from a test: the constructor writes and loads the settings, opens the
 * window through the scene manager and sets the game scene. After that, time passes only through
 * runFrame(), which moves the clock, pumps the scripted events, steps the scenes and draws if
 * asked. Input helpers change the scripted devices, and some of them also run the frames that
 * deliver the change. The point helpers ask the live menu's own layout where a text or bar lies,
 * so their results hold for the menu and window as they are at the call.
 */
#include "support/GameHarness.hpp"

#include "App/Game.hpp"
#include "Menus/MenuLayout.hpp"
#include "Menus/MenuScene.hpp"
#include "Player/PlayerEntity.hpp"
#include "Scene/GameScene.hpp"
#include "Shared/GameGlobals.hpp"

#include <kobal/Services.hpp>
#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/Camera.hpp>
#include <kobal/System/Input.hpp>
#include <kobal/System/PausableClock.hpp>
#include <kobal/System/Random.hpp>
#include <kobal/System/Settings.hpp>
#include <kobal/System/Window.hpp>

#include <SFML/Graphics/Transform.hpp>

#include <cmath>

namespace test
{
namespace
{
constexpr unsigned HarnessSeed = 20261215;

/// The game's own window settings, on a window of a known size.
class HarnessGame : public Game
{
public:
    // configure() fills m_settings first and the overrides follow, since it could otherwise
    // overwrite them. Antialiasing is only ever switched off here; when wanted, the game's own
    // level stays.
    kb::StartupSettings settings(const HarnessWindow& window)
    {
        configure();
        m_settings.videoMode = sf::VideoMode(window.size.x, window.size.y, 32);
        m_settings.style = 4;
        if (!window.antialiased)
            m_settings.antialiasingLevel = 0;
        return m_settings;
    }
};
} // namespace

GameHarness::GameHarness(const std::string& settingsFile, const HarnessWindow& window)
    : videoModes(sf::VideoMode(1920, 1080, 32),
                 {sf::VideoMode(1920, 1080, 32), sf::VideoMode(1280, 720, 32), sf::VideoMode(1024, 768, 32)})
{
    // The file must be named and written before load() reads it. With an empty text no file is
    // written, so the game starts as it would without one.
    kb::Settings::fileName = folder.file("settings.cfg");
    if (!settingsFile.empty())
        writeText(kb::Settings::fileName, settingsFile);
    kb::Settings::load();
    kb::SceneManager::running = true;
    kb::SceneManager::escapeQuits = true;
    kb::SceneManager::paused = false;
    kb::SceneManager::overlayActive = false;

    // Needed for its settings alone and gone when the constructor ends; `manager` runs the game
    // from here on.
    HarnessGame game;
    if (!manager.init(game.settings(window)))
        throw std::runtime_error("the game could not start on the virtual display");
    kb::SceneManager::setScene(new GameScene());
    kb::reseedRandom(HarnessSeed);
}

GameHarness::~GameHarness()
{
    manager.stopMusic();
    kb::shutdownServices();
}

void GameHarness::advance(sf::Time time)
{
    // Moves the wall clock alone, because manager.step() advances game time itself;
    // ManualTime::advance() here would count each step twice.
    ManualTime::advanceWall(time);
    m_now += time;
}

sf::Time GameHarness::nextStepLength()
{
    // Raised before use because stepLength() counts from 1. Steps 1 to 3 last 16666, 16667 and
    // 16667 microseconds, together exactly 50000.
    return ManualTime::stepLength(++m_steps);
}

// The loop's frame with one step (SceneManager::frame): presses nobody read are forgotten after it.
void GameHarness::runFrame(sf::Time length, bool draw)
{
    advance(length);
    manager.pumpEvents();
    manager.step();
    if (draw)
        manager.render();
    kb::Input::forgetUnreadPresses();
}

void GameHarness::step()
{
    runFrame(nextStepLength(), false);
}

void GameHarness::steps(int count)
{
    for (int i = 0; i < count; ++i)
        step();
}

void GameHarness::run(float seconds)
{
    // Rounds to the nearest step: 0.51 s is 30.6 steps and runs 31.
    steps(static_cast<int>(std::lround(seconds / StepSeconds)));
}

void GameHarness::frame()
{
    runFrame(nextStepLength(), true);
}

void GameHarness::frames(int count)
{
    for (int i = 0; i < count; ++i)
        frame();
}

void GameHarness::tapKey(sf::Keyboard::Key key, bool alt)
{
    devices.pressKey(key, alt);
    frame();
    devices.releaseKey(key);
    frame();
}

void GameHarness::moveMouse(sf::Vector2f point)
{
    const sf::Vector2i pixel(static_cast<int>(std::lround(point.x)), static_cast<int>(std::lround(point.y)));
    // Pointing at the pixel the mouse is already on leaves the devices untouched, so repeated
    // clicks in one place cause no further moves.
    if (pixel != devices.mouse)
        devices.moveMouse(pixel);
}

sf::Vector2f GameHarness::windowPointOf(sf::Vector2f world)
{
    // The camera's mapping from window pixels to the play field (kb::Camera::screenToWorld), undone.
    const sf::Vector2u window = kb::Window::size();
    const sf::Vector2u view = kb::Window::viewSize();
    sf::Transform transform;
    transform.translate(-kb::Camera::position.x, kb::Camera::position.y)
        .rotate(-kb::Camera::rotation)
        .scale(kb::Camera::zoom, kb::Camera::zoom);
    // World y grows downwards and the camera's y upwards, hence the sign changes here and below.
    // The result is measured from the view's centre, and the 0.5 moves the origin to the window's
    // corner. With the camera at rest at the origin, zoom 1, a 1280 x 720 view and a 2560 x 1440
    // window, (320, -180) becomes n = (320, 180) and lands on pixel (1920, 360).
    const sf::Vector2f n = transform.getInverse().transformPoint(world.x, -world.y);
    return {(n.x / static_cast<float>(view.x) + 0.5f) * static_cast<float>(window.x),
            (-n.y / static_cast<float>(view.y) + 0.5f) * static_cast<float>(window.y)};
}

void GameHarness::holdButton(sf::Mouse::Button button)
{
    // Runs no frame, so the game meets the press in the next step or frame; pressAt() is the
    // variant that runs one.
    devices.pressButton(button);
}

void GameHarness::releaseButton(sf::Mouse::Button button)
{
    devices.releaseButton(button);
}

void GameHarness::pressAt(sf::Vector2f point, sf::Mouse::Button button)
{
    moveMouse(point);
    holdButton(button);
    frame();
}

void GameHarness::release(sf::Mouse::Button button)
{
    releaseButton(button);
    frame();
}

void GameHarness::clickAt(sf::Vector2f point, sf::Mouse::Button button)
{
    pressAt(point, button);
    release(button);
}

void GameHarness::setFocus(bool focused)
{
    // Sets both the state the devices report and the event, so that code asking for the focus and
    // code waiting for the event agree. The event arrives with the next step.
    devices.focused = focused;
    sf::Event event;
    event.type = focused ? sf::Event::GainedFocus : sf::Event::LostFocus;
    devices.queue(event);
}

GameScene& GameHarness::game() const
{
    // The cast is unchecked: call this only while the current scene is the GameScene set by the
    // constructor. player() depends on it too.
    return *static_cast<GameScene*>(kb::SceneManager::currentScene());
}

MenuScene& GameHarness::menu() const
{
    // Needs a menu open as the overlay; every point helper for the menu goes through here.
    return *static_cast<MenuScene*>(kb::SceneManager::overlayScene());
}

PlayerEntity& GameHarness::player() const
{
    return *game().player();
}

// The points lie inside the menu's texts, which the menu places with the same layout and font.
sf::Vector2f GameHarness::mainItemPoint(int item) const
{
    // The same index names different items in the pause and main menus, and it is not
    // range-checked. mainItemIndex() yields an index that fits the menu shown.
    const char* const* items = menu().pauseMode() ? MenuLayout::PauseItems : MenuLayout::MainItems;
    return textCentre(items[item], MenuLayout::MainTextSize, 1.f, menu().layout().mainItem(item, 0.f, false));
}

sf::Vector2f GameHarness::settingsTabPoint(int page) const
{
    return textCentre(MenuLayout::SettingsPageNames[page], MenuLayout::SettingsTabTextSize, 0.5f,
                      menu().layout().settingsTab(page, 1.f));
}

void GameHarness::showSettingsPage(int page)
{
    // Does nothing when the page is already open. Otherwise the click takes two frames, after
    // which the page must have changed.
    if (menu().settingsPage() != page)
        clickAt(settingsTabPoint(page));
    if (menu().settingsPage() != page)
        throw std::runtime_error("the settings page's tab did not answer");
}

sf::Vector2f GameHarness::mainItemPoint(const std::string& label) const
{
    const int item = mainItemIndex(label);
    // An unknown label has already been recorded as a test failure by mainItemIndex(), which does
    // not stop the test; the point returned then lies outside the window.
    return item < 0 ? sf::Vector2f(-1.f, -1.f) : mainItemPoint(item);
}

int GameHarness::mainItemIndex(const std::string& label) const
{
    const bool paused = menu().pauseMode();
    const char* const* items = paused ? MenuLayout::PauseItems : MenuLayout::MainItems;
    const int count = paused ? MenuLayout::PauseItemCount : MenuLayout::ItemCount;
    for (int item = 0; item < count; ++item)
        if (label == items[item])
            return item;
    ADD_FAILURE() << "no item \"" << label << "\" on the menu shown";
    return -1;
}

sf::Vector2f GameHarness::settingsValuePoint(int row) const
{
    return textCentre(menu().settingsValueText(row), MenuLayout::SettingsTextSize, 1.f,
                      menu().layout().settingsValue(row, 1.f));
}

sf::Vector2f GameHarness::settingsBarPoint(int row, float fraction) const
{
    const sf::FloatRect bar =
        menu().layout().settingsBar(*kb::AssetManager::getFont("powerchord")->get(), row, 1.f);
    // Halfway up the bar, with fraction 0 at its left edge and 1 at its right: a bar from x = 400
    // that is 200 wide gives 450 for 0.25.
    return {bar.left + fraction * bar.width, bar.top + bar.height / 2.f};
}

sf::Vector2f GameHarness::settingsButtonPoint(bool apply) const
{
    return textCentre(apply ? "Apply" : "Cancel", MenuLayout::SettingsTextSize, 0.5f,
                      menu().layout().settingsButton(apply, 1.f));
}

sf::Vector2f GameHarness::textCentre(const std::string& text, float sizeFactor, float alignX,
                                     sf::Vector2f anchor) const
{
    const kb::FontAsset* font = kb::AssetManager::getFont("powerchord");
    if (!font)
        throw std::runtime_error("the menu font is missing");
    // The bounds already include the alignment and anchor, so the centre is that of the text as
    // placed, not the anchor, which may sit at its edge.
    const sf::FloatRect bounds =
        menu().layout().text(*font->get(), text, sizeFactor, alignX, anchor).getGlobalBounds();
    return {bounds.left + bounds.width / 2.f, bounds.top + bounds.height / 2.f};
}
} // namespace test
