/*
 * Builds the fixed scenery of the play field from prefabs: the station with its pipes, walls and
 * three forges, the sky, and the asteroid belt. Each builder spawns prefabs by path and then
 * adjusts the components that need placing or shading. Only the two station anchors and the wall's
 * transform are kept in members. The belt reseeds the random generator the rest of the game draws
 * from, before and after its own draws.
 */
#include "Scene/GameScene.hpp"

#include "Shared/Prefab.hpp"

#include <kobal/Game/Components/Physics.hpp>
#include <kobal/Game/Components/Renderer.hpp>
#include <kobal/Game/Components/Transform.hpp>
#include <kobal/Game/Entity.hpp>
#include <kobal/Game/RequiredComponents.hpp>
#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/Math.hpp>
#include <kobal/System/Random.hpp>

#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <cmath>
#include <string>

// The level: station and forges, backdrop and asteroid belt, built once per process.

namespace
{
// Shorter than the distance at which the waves appear (5800), so enemies arrive from behind the
// forges.
constexpr float ForgeDistance = 5100.f;
constexpr unsigned ForgeBakeSize = 375;
// Raising the count leaves the first 260 asteroids where they are, since each takes its draws in
// turn; another seed moves them all.
constexpr int AsteroidCount = 260;
constexpr unsigned AsteroidSeed = 46;
} // namespace

void GameScene::buildStation()
{
    m_stationAnchor = spawnPrefab("data/station/station_anchor.kbl");
    for (const char* corner : {"tl", "tr", "bl", "br"})
        spawnPrefab(std::string("data/station/station_frame_") + corner + ".kbl");

    // One mask texture serves all three pipes. It is set to repeat so that coordinates beyond its
    // edge wrap round instead of smearing the border pixels. The shader does not copy the texture,
    // so the mask has to outlive the pipes.
    kb::TextureAsset* mask = kb::AssetManager::getTexture("station_pipe_mask");
    if (mask)
        mask->get()->setRepeated(true);
    for (const char* direction : {"n", "se", "sw"})
    {
        const std::string path = std::string("data/station/station_pipe_") + direction + ".kbl";
        kb::Renderer* renderer = kb::requireComponent<kb::Renderer>(*spawnPrefab(path), path, "renderer");
        if (mask && renderer && renderer->m_shader)
            renderer->m_shader->setUniform("u_mask", *mask->get());
    }

    const char* const wallAnchor = "data/station/station_wall_anchor.kbl";
    m_wallAnchor = spawnPrefab(wallAnchor);
    m_wallTransform = kb::requireComponent<kb::Transform>(*m_wallAnchor, wallAnchor, "transform");
    for (const char* side : {"s", "nw", "ne"})
        spawnPrefab(std::string("data/station/station_wall_") + side + ".kbl");
    spawnPrefab("data/station/station_center.kbl");

    const struct
    {
        const char* path;
        float angle;
    } forges[] = {
        {"data/station/forge_green.kbl", 150.f},
        {"data/station/forge_blue.kbl", 30.f},
        {"data/station/forge_red.kbl", -90.f},
    };
    // The angles are the three the waves use (30, 150 and 270 degrees, the last being -90 here);
    // change both together. At 30 degrees a forge stands near (4417, 2550), at -90 near (0,
    // -5100).
    for (const auto& forge : forges)
    {
        kb::Entity* entity = spawnPrefab(forge.path);
        const float angle = kb::math::toRadians(forge.angle);
        if (kb::Physics* physics = kb::requireComponent<kb::Physics>(*entity, forge.path, "physics"))
            physics->setPosition(ForgeDistance * std::cos(angle), ForgeDistance * std::sin(angle));
        if (kb::Renderer* renderer = kb::requireComponent<kb::Renderer>(*entity, forge.path, "renderer"))
            renderer->useRenderTexture(ForgeBakeSize, ForgeBakeSize);
    }
}

void GameScene::buildBackdrop()
{
    for (const char* name : {"background", "bg_stars", "bg_stars2", "bg_sun", "bg_planet", "bg_darken"})
        spawnPrefab(std::string("data/") + name + ".kbl");

    // A second, stretched and turned copy of the shading deepens the far side of the sky.
    const std::string path = "data/bg_darken.kbl";
    kb::Entity* darken = spawnPrefab(path);
    if (kb::Transform* transform = kb::requireComponent<kb::Transform>(*darken, path, "transform"))
    {
        transform->m_rotation = 150.f;
        transform->m_position = {900.f, 1200.f};
        transform->m_scale = {3.f, 1.3f};
    }
    if (kb::Renderer* renderer = kb::requireComponent<kb::Renderer>(*darken, path, "renderer"))
        renderer->setOpacity(0.6f);

    spawnPrefab("data/bg_asteroid_dust.kbl");
}

void GameScene::buildAsteroidBelt()
{
    // The belt is the same in every run; the waves that follow are not.
    kb::reseedRandom(AsteroidSeed);
    // Seven draws per asteroid, each in its own statement so that their order is fixed. Adding,
    // dropping or swapping one changes every asteroid after it.
    for (int i = 0; i < AsteroidCount; ++i)
    {
        const float a = kb::math::toRadians(kb::random(10.f, 30.f));
        const float w = kb::random(-120.f, 120.f);
        const float r = kb::random(0.f, 200.f);
        const float d = kb::random(-4000.f, 4000.f);
        const int kind = kb::random(0, 1);
        const float s = kb::random(0.38f, 0.49f);
        const float rotation = kb::random(0.f, 360.f);

        // A point at distance d along a line tilted by 10 to 30 degrees, shifted by a cosine
        // ripple over the index and some scatter. With a = 20 degrees, d = 1000, i = 0, r = 100
        // and w = 0, x is about 1080 and y about 302, which is placed at (1080, -302).
        const float x = d * std::cos(a) + 140.f;
        const float y = d * std::sin(a) + r * std::cos(0.5f * static_cast<float>(i)) + w - 140.f;
        const char* path = kind == 0 ? "data/bg_asteroid.kbl" : "data/bg_asteroid2.kbl";
        kb::Transform* transform = kb::requireComponent<kb::Transform>(*spawnPrefab(path), path, "transform");
        if (!transform)
            break; // one report is enough: every other asteroid would fail the same way
        transform->m_position = {x, -y};
        transform->m_scale = kind == 0 ? sf::Vector2f(1.3f * s, s) : sf::Vector2f(s, s);
        transform->m_rotation = rotation;
        // Falls from 49 for the first asteroid to about 47.3 for the last, so no two share a
        // depth.
        transform->m_parallaxDepth = 49.f - static_cast<float>(i) / 150.f;
    }
    // Reached after the early break too: otherwise the next draws would carry on the belt's fixed
    // sequence.
    kb::reseedRandomFromTime();
}
