#include <kobal/System/SceneManager.hpp>

#include <kobal/Game/DrawBatch.hpp>
#include <kobal/Game/World.hpp>
#include <kobal/System/Assert.hpp>
#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/Camera.hpp>
#include <kobal/System/GameTime.hpp>
#include <kobal/System/Gpu.hpp>
#include <kobal/System/Input.hpp>
#include <kobal/System/InputDevices.hpp>
#include <kobal/System/Log.hpp>
#include <kobal/System/Platform.hpp>
#include <kobal/System/Random.hpp>
#include <kobal/System/Scene.hpp>
#include <kobal/System/Settings.hpp>
#include <kobal/System/TerminationRequests.hpp>
#include <kobal/System/Window.hpp>

#include <SFML/Audio/Listener.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include <kobal/System/QuietSfmlErrors.hpp>

#include <SFML/Window/Event.hpp>

#include <cmath>
#include <utility>

namespace kb
{
namespace
{
constexpr unsigned MinimumTextureSize = 3500;
constexpr float LongestFedFrame = 0.1f;
constexpr float DesignWidth = 1920.f;
constexpr float DesignHeight = 1080.f;
// The loading card's title stands where the main menu's logo then shows the same letters, so that it does
// not jump when the menu appears: the menu draws its logo at its picture's scale of the window's height
// (1 at 1080 rows), the middle of its letters 0.2286 of the height down; the card's letters are drawn 1.07
// times smaller in its picture than the logo's.
constexpr float CardLettersX = 748.5f;
constexpr float CardLettersY = 145.5f;
constexpr float CardLettersHeight = 0.2286f;
constexpr float CardToLogoScale = 1.07f;
/// The post pass's flicker at rest: the middle of its range leaves the picture's brightness as it is.
constexpr float SteadyFlicker = 0.5f;

sf::Glsl::Vec2 floats(sf::Vector2u size)
{
    return {static_cast<float>(size.x), static_cast<float>(size.y)};
}

// The window in pixels, whatever size it has now.
sf::View pixelView(sf::Vector2u size)
{
    return sf::View(sf::FloatRect(0.f, 0.f, static_cast<float>(size.x), static_cast<float>(size.y)));
}

void reportGpuProblem(const char* problem)
{
    Log::stream << problem << "Please update your graphics drivers and/or upgrade your GPU.";
    Log::flush(Log::Error);
}

bool endsLoop(const sf::Event& event)
{
    if (event.type == sf::Event::Closed)
        return true;
    return event.type == sf::Event::KeyPressed && event.key.code == sf::Keyboard::Escape &&
           SceneManager::escapeQuits;
}
} // namespace

std::unique_ptr<Scene> SceneManager::m_currentScene;
std::unique_ptr<Scene> SceneManager::m_overlayScene;
std::vector<SceneManager::FrameTaker> SceneManager::m_captureTakers;
std::function<void(sf::RenderTarget&)> SceneManager::lastLayer;
bool SceneManager::running = true;
bool SceneManager::escapeQuits = true;
bool SceneManager::paused = false;
bool SceneManager::overlayActive = false;
float SceneManager::timeStep = 1.f / 60.f;
float SceneManager::speed = 1.f;
bool SceneManager::cursorShown = true;

SceneManager::SceneManager() = default;

SceneManager::~SceneManager() = default;

bool SceneManager::init(const StartupSettings& settings)
{
    const GpuCapabilities gpu = Gpu::query();
    if (gpu.maxTextureSize < MinimumTextureSize)
    {
        reportGpuProblem("Your GPU does not support large enough textures.\n\n");
        return false;
    }
    if (!gpu.shadersAvailable)
    {
        reportGpuProblem("Your GPU does not support shaders (required GLSL version 120).\n\n");
        return false;
    }

    m_settings = settings;
    Window::create(m_settings.style, m_settings.videoMode, m_settings.title, m_settings.antialiasingLevel,
                   m_settings.viewWidth);
    platform::catchTerminationRequests();
    if (m_settings.hidden)
    {
        Window::m_window->setVisible(false);
        sf::Listener::setGlobalVolume(0.f);
    }
    else
    {
        if (!m_settings.iconFile.empty())
            Window::setIcon(m_settings.iconFile);
        showLoadingScreen();
    }
    World::init(m_settings.gravity);
    DrawBatch::reserve(100);
    preparePostProcessing();
    prepareCursor();
    if (!m_settings.hidden)
        startMusic();
    return true;
}

void SceneManager::showLoadingScreen()
{
    sf::RenderWindow& window = *Window::m_window;
    const sf::Vector2f size = sf::Vector2f(window.getSize());
    window.clear(sf::Color::Black);
    if (const TextureAsset* loading = AssetManager::loadTexture("loading", "data/loading.png", true))
    {
        sf::Sprite card(*loading->get());
        card.setOrigin(CardLettersX, CardLettersY);
        card.setPosition(size.x * 0.5f, size.y * CardLettersHeight);
        const float scale = size.y / DesignHeight * CardToLogoScale;
        card.setScale(scale, scale);
        window.setView(pixelView(window.getSize()));
        window.draw(card);
    }
    window.display();
}

void SceneManager::preparePostProcessing()
{
    const TextureAsset* grid = AssetManager::loadTexture("hexgrid", "data/hexgrid.png", false);
    if (grid)
        grid->get()->setRepeated(true); // the shader repeats one tile of the grid over the window
    m_gridTexture = grid ? grid->get() : nullptr;

    // Without the shader (or its grid) the world is simply drawn as it is.
    m_postShaderReady = m_postShader.loadFromFile("data/effects/scanlinevignette.frag", sf::Shader::Fragment);
    if (m_postShaderReady)
    {
        const QuietSfmlErrors quiet; // a shader may leave out what it does not need
        m_postShader.setUniform("u_texture", sf::Shader::CurrentTexture);
        if (m_gridTexture)
            m_postShader.setUniform("u_grid", *m_gridTexture);
    }
    m_lastWindowSize = sf::Vector2u();
    followWindowSize();
}

void SceneManager::prepareCursor()
{
    Window::setCursorVisible(false);
    if (const TextureAsset* cursor = AssetManager::loadTexture("mousecursor", "data/mousecursor.png", false))
        m_cursor.setTexture(*cursor->get(), true);
    // The origin is the point of the picture that lands on the mouse position, counted in unscaled
    // texture pixels, so it holds at any cursor scale.
    m_cursor.setOrigin(38.f, 38.f);
    const float scale = static_cast<float>(Window::size().x) / DesignWidth;
    m_cursor.setScale(scale, scale);
}

void SceneManager::startMusic()
{
    if (!m_music.openFromFile("data/snd/orvane.ogg"))
        return; // the game runs without music
    // Returning here leaves m_musicStarted false, and frame then never touches the volume.
    if (!platform::hasSoundOutput())
    {
        Log::stream << "No sound device found: the game runs without sound.";
        Log::flush(Log::Console);
        return;
    }
    m_music.setLoop(true);
    m_music.setVolume(Settings::musicVolume());
    m_music.play();
    m_musicStarted = true;
}

// Called at least twice a frame, so it returns at once unless the size has changed; recreating the
// screen copy each time would be wasteful.
void SceneManager::followWindowSize()
{
    const sf::Vector2u size = Window::size();
    if (size == m_lastWindowSize)
        return;
    if (m_postShaderReady)
    {
        const QuietSfmlErrors quiet;
        m_postShader.setUniform("u_resolution", floats(size));
    }
    m_screenCopy.create(size.x, size.y);
    const float scale = static_cast<float>(size.x) / DesignWidth;
    m_cursor.setScale(scale, scale);
    m_lastWindowSize = size;
}

void SceneManager::run()
{
    // Restarted here so that the time spent loading does not count as part of the first frame.
    m_frameClock.restart();
    m_accumulator = 0.f;
    while (running)
        frame();
    Window::destroy();
}

void SceneManager::runUnseen(const std::function<bool()>& going)
{
    while (running && going())
    {
        pumpEvents();
        step();
        Input::forgetUnreadPresses();
    }
    Window::destroy();
}

void SceneManager::frame()
{
    followWindowSize();
    if (m_musicStarted)
        m_music.setVolume(Settings::musicVolume());
    pumpEvents();

    // A long frame (a stall, a dragged window) never feeds more than 0.1 s: the simulation drops the
    // backlog instead of spiralling into ever longer frames.
    const float frameTime = m_frameClock.restart().asSeconds();
    m_accumulator += (frameTime < LongestFedFrame ? frameTime : LongestFedFrame) * speed;
    bool stepped = false;
    while (timeStep <= m_accumulator)
    {
        step();
        m_accumulator -= timeStep;
        stepped = true;
    }
    render();
    // After the drawing, since menus take their clicks there; a frame without a step keeps the presses.
    if (stepped)
        Input::forgetUnreadPresses();
}

void SceneManager::step()
{
    // Game time moves by the step, whatever the wall clock did: every step of a frame is a whole step.
    GameTime::step(std::lround(1.f / timeStep));
    AssetManager::updateSounds();
    KB_ASSERT(m_currentScene, "Scene must be initialized");
    const sf::Vector2u windowSize = Window::size();
    m_currentScene->refresh(windowSize);
    m_currentScene->update();
    if (overlayTakesPart())
    {
        m_overlayScene->refresh(windowSize);
        m_overlayScene->update();
    }
    World::update();
}

void SceneManager::pumpEvents()
{
    platform::drainThreadMessages();
    // A logout, a shutdown or a kill asks the game to end: it ends as when its window is closed, so
    // that the run under way is kept and the settings saved.
    if (platform::terminationRequested())
        running = false;
    InputDevices& devices = Input::devices();
    sf::Event event;
    while (devices.pollEvent(event))
    {
        // Events that reach an inactive window are dropped, not queued for later.
        if (!devices.hasFocus())
            continue;
        Input::handleEvent(event);
        KB_ASSERT(m_currentScene, "Scene must be initialized");
        m_currentScene->handleEvent(event);
        if (overlayTakesPart())
            m_overlayScene->handleEvent(event);
        if (endsLoop(event))
            running = false;
    }
}

void SceneManager::render()
{
    composeFrame();
    // Goes through m_window again, since a scene may have replaced the window while composing.
    Window::m_window->display();
}

void SceneManager::composeFrame()
{
    KB_ASSERT(Window::m_window, "Window must be open");
    followWindowSize(); // the screen copy must match the window it copies, whoever changed it
    sf::RenderWindow& window = *Window::m_window;
    const unsigned long opening = Window::openings;
    window.clear(sf::Color::Black);
    if (!paused)
        Camera::decayShake();

    window.setView(Camera::shakenView());
    World::draw();
    window.setView(pixelView(window.getSize()));

    // The world picture is replaced by its post-processed version, unless the player turned the screen
    // effects off: then it stays as drawn, and the copy and the full-window pass are saved.
    // The flicker is drawn every frame, pass or not, from the effects' own generator, so that neither
    // setting moves the numbers of whatever else draws from it; with reduced flashes the whole screen holds
    // its brightness instead of flickering every frame.
    const float flicker = effectRandom(0.f, 1.f);
    if (m_postShaderReady && Settings::screenEffects())
    {
        {
            const QuietSfmlErrors quiet;
            m_postShader.setUniform("u_flicker", Settings::reduceFlashes() ? SteadyFlicker : flicker);
        }
        m_screenCopy.update(window);
        window.draw(sf::Sprite(m_screenCopy), &m_postShader);
    }

    // The interface pass, then the scenes, in window pixels.
    World::drawInterface();
    KB_ASSERT(m_currentScene, "Scene must be initialized");
    m_currentScene->draw();
    if (overlayTakesPart())
        m_overlayScene->draw();

    // A scene may have re-created the window while drawing (the settings menu applies a new mode), so
    // the last layer and the cursor go onto the window that exists now; its picture is not whole yet. While
    // a gamepad points, the mouse's cursor hides.
    if (Window::openings == opening)
        captureFrame(window);
    if (lastLayer)
        lastLayer(*Window::m_window);
    m_cursor.setPosition(sf::Vector2f(Input::mousePosition()));
    if (m_cursor.getTexture() && cursorShown && Input::pointer() != Input::Pointer::Gamepad)
        Window::m_window->draw(m_cursor);
}

void SceneManager::captureNextFrame(FrameTaker taker)
{
    KB_ASSERT(taker, "A capture needs someone to take it");
    m_captureTakers.push_back(std::move(taker));
}

void SceneManager::captureFrame(sf::RenderWindow& window)
{
    if (m_captureTakers.empty())
        return;
    // The post pass's copy of the window is free again, and has the window's size.
    m_screenCopy.update(window);
    const sf::Image frame = m_screenCopy.copyToImage();
    // A taker may ask for another capture: that one waits for the next frame.
    std::vector<FrameTaker> takers;
    takers.swap(m_captureTakers);
    for (const FrameTaker& taker : takers)
        taker(frame);
}

// Takes ownership of the scene, which must therefore come from new. The old scene is unloaded
// before it is destroyed. Passing the current scene again reloads it: unload and load run on the
// same object.
void SceneManager::setScene(Scene* scene)
{
    KB_ASSERT(scene, "Scene can't be null");
    if (m_currentScene)
    {
        AssetManager::releaseSceneAssets();
        m_currentScene->unload();
    }
    // Resetting the pointer to the scene it already holds would delete that scene and leave the
    // pointer dangling.
    if (scene != m_currentScene.get())
        m_currentScene.reset(scene);
    // Set before load, because the first refresh comes only with the next step and load may need
    // the size.
    m_currentScene->setWindowSize(Window::size());
    m_currentScene->load();
}

// Follows setScene in ownership and reloading, but leaves the scene assets alone, as the current
// scene may still use them. It does not change overlayActive either.
void SceneManager::setOverlayScene(Scene* scene)
{
    KB_ASSERT(scene, "Scene can't be null");
    if (m_overlayScene)
        m_overlayScene->unload();
    if (scene != m_overlayScene.get())
        m_overlayScene.reset(scene);
    m_overlayScene->setWindowSize(Window::size());
    m_overlayScene->load();
}

// Destroys the scenes without calling unload. No frame may run afterwards until setScene has
// supplied a new current scene.
void SceneManager::destroyScenes()
{
    m_overlayScene.reset();
    m_currentScene.reset();
}
} // namespace kb
