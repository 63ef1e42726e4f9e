#include <kobal/System/SceneManager.hpp>

#include <kobal/System/Assert.hpp>
#include <kobal/System/Gpu.hpp>
#include <kobal/System/Input.hpp>
#include <kobal/System/InputDevices.hpp>
#include <kobal/System/Log.hpp>
#include <kobal/System/Scene.hpp>
#include <kobal/System/Window.hpp>

#include <SFML/Window/Event.hpp>

namespace kb
{
namespace
{
constexpr unsigned MinimumTextureSize = 3500;
constexpr float LongestFedFrame = 0.1f;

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
bool SceneManager::running = true;
bool SceneManager::escapeQuits = true;
bool SceneManager::paused = false;
bool SceneManager::overlayActive = false;
float SceneManager::timeStep = 1.f / 60.f;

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
    return true;
}

void SceneManager::run()
{
    m_frameClock.restart();
    m_accumulator = 0.f;
    while (running)
        frame();
    Window::destroy();
}

void SceneManager::frame()
{
    pumpEvents();

    // A long frame (a stall, a dragged window) never feeds more than 0.1 s: the simulation drops the
    // backlog instead of spiralling into ever longer frames.
    const float frameTime = m_frameClock.restart().asSeconds();
    m_accumulator += frameTime < LongestFedFrame ? frameTime : LongestFedFrame;
    while (timeStep <= m_accumulator)
    {
        step();
        m_accumulator -= timeStep;
    }
    render();
}

void SceneManager::step()
{
    KB_ASSERT(m_currentScene, "Scene must be initialized");
    const sf::Vector2u windowSize = Window::size();
    m_currentScene->refresh(windowSize);
    m_currentScene->update();
    if (overlayTakesPart())
    {
        m_overlayScene->refresh(windowSize);
        m_overlayScene->update();
    }
}

void SceneManager::pumpEvents()
{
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
    KB_ASSERT(Window::m_window, "Window must be open");
    sf::RenderWindow& window = *Window::m_window;
    window.clear(sf::Color::Black);

    KB_ASSERT(m_currentScene, "Scene must be initialized");
    m_currentScene->draw();
    if (overlayTakesPart())
        m_overlayScene->draw();

    window.display();
}

void SceneManager::setScene(Scene* scene)
{
    KB_ASSERT(scene, "Scene can't be null");
    if (m_currentScene)
        m_currentScene->unload();
    if (scene != m_currentScene.get())
        m_currentScene.reset(scene);
    m_currentScene->setWindowSize(Window::size());
    m_currentScene->load();
}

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

void SceneManager::destroyScenes()
{
    m_overlayScene.reset();
    m_currentScene.reset();
}
} // namespace kb
