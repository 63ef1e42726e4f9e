#include <kobal/Services.hpp>

#include <kobal/Game/DrawBatch.hpp>
#include <kobal/Game/PrefabLoader.hpp>
#include <kobal/Game/RequiredComponents.hpp>
#include <kobal/Game/World.hpp>
#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/Camera.hpp>
#include <kobal/System/Gamepad.hpp>
#include <kobal/System/Input.hpp>
#include <kobal/System/PausableClock.hpp>
#include <kobal/System/Scene.hpp>
#include <kobal/System/SceneManager.hpp>
#include <kobal/System/Settings.hpp>
#include <kobal/System/TerminationRequests.hpp>
#include <kobal/System/Window.hpp>

namespace kb
{
namespace
{
void resetCamera()
{
    Camera::worldView = sf::View();
    Camera::position = {};
    Camera::rotation = 0.f;
    Camera::zoom = 1.f;
    Camera::shake = 0.f;
    Camera::shakeSpin = 0.f;
    Camera::shakeAmplitude = {};
}

void resetSceneFlags()
{
    SceneManager::running = true;
    platform::forgetTerminationRequest();
    SceneManager::escapeQuits = true;
    SceneManager::paused = false;
    SceneManager::overlayActive = false;
    SceneManager::lastLayer = nullptr;
    SceneManager::dropCaptureRequests();
}
} // namespace

void shutdownServices()
{
    // The scenes go first, while the entities they point at still exist; then the entities, whose
    // destructors may still look at assets; then the assets and, last, the window that their GPU
    // resources belong to.
    if (Scene* overlay = SceneManager::overlayScene())
        overlay->unload();
    if (Scene* scene = SceneManager::currentScene())
        scene->unload();
    SceneManager::destroyScenes();
    World::shutdown();
    AssetManager::releaseAll();
    PrefabLoader::cache.clear();
    DrawBatch::clear();
    Window::destroy();

    Input::clear();
    Input::setPointer(Input::Pointer::Mouse);
    Gamepad::reset();
    PausableClock::resumeAll();
    resetCamera();
    resetSceneFlags();
    forgetMissingComponentReports();
    Settings::root = Json::Value();
}
} // namespace kb
