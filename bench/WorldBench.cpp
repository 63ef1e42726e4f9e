// One simulation step plus both draw passes at the game's cap of 480 live entities. Needs a display (run
// under xvfb-run) for the textures and the window. The draw calls are counted where they reach the
// render target, and a run that draws nothing (every sprite culled) fails instead of reporting a time.
#include <kobal/Game/Components/Renderer.hpp>
#include <kobal/Game/Components/Transform.hpp>
#include <kobal/Game/DrawBatch.hpp>
#include <kobal/Game/World.hpp>
#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/Camera.hpp>
#include <kobal/System/Window.hpp>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include <benchmark/benchmark.h>

#include <set>
#include <string>

namespace
{
constexpr int Entities = 480;
constexpr int Textures = 20;
constexpr int Depths = 10;

// 480 sprites over the visible field, in 10 depth groups of 48, each group using all 20 textures.
// Returns the number of distinct (depth, texture) batch keys.
std::size_t populate()
{
    std::set<std::pair<int, int>> keys;
    sf::Image image;
    image.create(32, 32, sf::Color::White);
    for (int t = 0; t < Textures; ++t)
    {
        const std::string path = "/tmp/orvane-bench-" + std::to_string(t) + ".png";
        image.saveToFile(path);
        kb::AssetManager::loadTexture("bench" + std::to_string(t), path, false);
    }
    for (int i = 0; i < Entities; ++i)
    {
        kb::Entity* entity = kb::World::spawn<kb::Entity>();
        entity->m_depth = 1000 + (i / (Entities / Depths)) % Depths;
        keys.emplace(entity->m_depth, i % Textures);
        auto* transform = entity->attachComponent(new kb::Transform());
        transform->m_position = {static_cast<float>((i * 37) % 1800 - 900),
                                 static_cast<float>((i * 53) % 1000 - 500)};
        transform->m_rotation = static_cast<float>(i);
        entity->attachComponent(new kb::Renderer())->setTexture("bench" + std::to_string(i % Textures));
    }
    kb::World::update();
    return keys.size();
}

// The camera at the origin, unzoomed and still, whatever an earlier benchmark (the menu) left: the whole
// field of sprites is in view.
void centreCamera()
{
    kb::Camera::position = {0.f, 0.f};
    kb::Camera::rotation = 0.f;
    kb::Camera::zoom = 1.f;
    kb::Camera::shake = 0.f;
    kb::Camera::applyViewSize();
}

// Sprites that passed the camera test into the queue of the last world pass.
std::size_t queuedSprites()
{
    std::size_t vertices = 0;
    for (std::size_t i = 0; i < kb::DrawBatch::size(); ++i)
        if (kb::DrawBatch::record(i).kind == kb::DrawBatch::Quads)
            vertices += kb::DrawBatch::record(i).vertices.getVertexCount();
    return vertices / 4;
}
} // namespace

static void worldStepAndDraw(benchmark::State& state)
{
    kb::World::shutdown(); // no entity of an earlier benchmark takes part
    kb::Window::create(4, sf::VideoMode(1280, 720), "bench", 0, 1920);
    centreCamera();
    const std::size_t keys = populate();
    sf::RenderWindow& window = *kb::Window::m_window;

    std::size_t drawCalls = 0;
    std::size_t sprites = 0;
    for (auto _ : state)
    {
        const std::size_t callsBefore = kb::DrawBatch::drawCalls();
        kb::World::update();
        window.clear();
        window.setView(kb::Camera::worldView);
        kb::World::draw();
        sprites = queuedSprites();
        kb::World::drawInterface();
        window.display();
        drawCalls = kb::DrawBatch::drawCalls() - callsBefore;
    }
    state.counters["draw_calls"] = static_cast<double>(drawCalls);
    state.counters["batch_keys"] = static_cast<double>(keys);
    state.counters["sprites_drawn"] = static_cast<double>(sprites);
    state.counters["entities"] = Entities;
    if (drawCalls == 0)
        state.SkipWithError("nothing was drawn: the time does not include drawing");
    else if (sprites != static_cast<std::size_t>(Entities))
        state.SkipWithError("not every sprite was in view");

    kb::World::shutdown();
    kb::AssetManager::releaseAll();
    kb::Window::destroy();
}
BENCHMARK(worldStepAndDraw)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same step without drawing: the simulation's share of the frame budget.
static void worldStepOnly(benchmark::State& state)
{
    kb::Window::create(4, sf::VideoMode(320, 180), "bench", 0, 1920);
    populate();
    for (auto _ : state)
        kb::World::update();
    kb::World::shutdown();
    kb::AssetManager::releaseAll();
    kb::Window::destroy();
}
BENCHMARK(worldStepOnly)->Unit(benchmark::kMicrosecond);
