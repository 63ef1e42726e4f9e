/*
 * Loads the real GameScene from the shipped data and inspects the entities it leaves in the World.
 * Each test gets a fixture of its own, which opens a small window first and takes the scenes,
 * World, assets and window down afterwards. The tests call buildLevel, then pick out entities by
 * the picture they show, to check for reports, the forges' places and the repeatability of the
 * asteroid belt.
 */
#include "support/WorldFixture.hpp"

#include "Scene/GameScene.hpp"

#include <kobal/Game/Components/Physics.hpp>
#include <kobal/Game/Components/Renderer.hpp>
#include <kobal/Game/Components/Transform.hpp>
#include <kobal/Game/PrefabLoader.hpp>
#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/Random.hpp>
#include <kobal/System/SceneManager.hpp>
#include <kobal/System/Window.hpp>

#include <SFML/Graphics/Texture.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// The level as the game builds it, from the shipped data, in a small window.
class LevelTest : public test::WorldFixture
{
protected:
    LevelTest() { kb::Window::create(4, sf::VideoMode(320, 180), "level", 0, 1920); }
    ~LevelTest() override
    {
        // The menu the level installed refers to a scene of this test: it goes first.
        kb::SceneManager::destroyScenes();
        // These flags are static and outlive the fixture, so they are put back for whichever test
        // runs next.
        kb::SceneManager::overlayActive = false;
        kb::SceneManager::escapeQuits = true;
        // Renderers point at textures the asset manager holds, so the entities go before the
        // assets, and the window goes last.
        kb::World::shutdown();
        kb::AssetManager::releaseAll();
        kb::Window::destroy();
    }

    // The scene is local and ends with this call, but what it spawned stays in the World, where
    // madeFrom looks for it. The update lets newly spawned entities join the World's list.
    void buildLevel()
    {
        GameScene scene;
        scene.load();
        kb::World::update();
    }

    /// The level's entities that show the picture of the prefab at `path`.
    static std::vector<const kb::Entity*> madeFrom(const std::string& path)
    {
        // Entities are matched by texture pointer, using the texture name read from the prefab's
        // own data. Two prefabs sharing a picture would therefore be found together, and a texture
        // that cannot be had gives an empty list.
        const Json::Value prefab = kb::PrefabLoader::parse(path);
        const kb::TextureAsset* asset =
            kb::AssetManager::getTexture(prefab["components"]["renderer"]["texture"].asString());
        std::vector<const kb::Entity*> found;
        for (const auto& entity : kb::World::getEntities())
            if (asset && entity->hasComponent<kb::Renderer>() &&
                entity->getComponent<kb::Renderer>()->m_texture == asset->get())
                found.push_back(entity.get());
        return found;
    }
};
} // namespace

TEST_F(LevelTest, BuildsFromTheShippedDataWithoutAReport)
{
    buildLevel();
    // Each report becomes a failure with its own text, so one run shows them all.
    for (const test::Report& report : reports.all())
        ADD_FAILURE() << report.text;
    const kb::TextureAsset* mask = kb::AssetManager::getTexture("station_pipe_mask");
    ASSERT_NE(mask, nullptr);
    EXPECT_TRUE(mask->get()->isRepeated()) << "the pipes scroll their mask past its edge";
}

TEST_F(LevelTest, TheForgesStandAtTheirBearingsAndBakeThroughTheirShader)
{
    buildLevel();
    const struct
    {
        const char* path;
        // Measured from the x axis with y growing downwards, so -90 is straight up. At 150 degrees
        // and 5100 pixels the green forge stands near (-4417, 2550).
        float degrees;
    } forges[] = {{"data/station/forge_green.kbl", 150.f},
                  {"data/station/forge_blue.kbl", 30.f},
                  {"data/station/forge_red.kbl", -90.f}};
    for (const auto& forge : forges)
    {
        const std::vector<const kb::Entity*> found = madeFrom(forge.path);
        // Must stop the test on failure, as found[0] is read below.
        ASSERT_EQ(found.size(), 1u) << forge.path;
        const float radians = forge.degrees * 3.14159265f / 180.f;
        const sf::Vector2f position = found[0]->getComponent<kb::Transform>()->m_position;
        EXPECT_NEAR(position.x, 5100.f * std::cos(radians), 0.5f) << forge.path;
        EXPECT_NEAR(position.y, 5100.f * std::sin(radians), 0.5f) << forge.path;
        EXPECT_TRUE(found[0]->getComponent<kb::Renderer>()->m_useRenderTexture) << forge.path;
    }
}

TEST_F(LevelTest, TheAsteroidBeltIsTheSameInEveryRunAndLiesFarBackWhileWhatFollowsDiffers)
{
    // Flattens the belt into five floats per asteroid, the parallax depth last. The order of the
    // entities counts too when two belts are compared.
    const auto belt = []
    {
        std::vector<float> values;
        for (const char* path : {"data/bg_asteroid.kbl", "data/bg_asteroid2.kbl"})
            for (const kb::Entity* asteroid : madeFrom(path))
            {
                const kb::Transform* transform = asteroid->getComponent<kb::Transform>();
                values.insert(values.end(),
                              {transform->m_position.x, transform->m_position.y, transform->m_rotation,
                               transform->m_scale.x, transform->m_parallaxDepth});
            }
        return values;
    };
    buildLevel();
    const std::vector<float> first = belt();
    EXPECT_EQ(first.size(), 260u * 5u);
    // Starts at 4 and goes on by 5 to read just the depths.
    for (std::size_t i = 4; i < first.size(); i += 5)
    {
        EXPECT_GE(first[i], 47.2f);
        EXPECT_LE(first[i], 49.f);
    }

    // Drawn right after the build, at the same point as the draw after the second build. Had the
    // belt's fixed sequence stayed in force, the two would be equal.
    const float firstDraw = kb::random(0.f, 1.f);

    // Without clearing, the second belt would be gathered along with the first, 520 asteroids
    // instead of 260.
    kb::World::clearEntities();
    buildLevel();
    EXPECT_EQ(belt(), first);
    // After the belt the numbers come from the clock again, so the waves of two runs differ.
    EXPECT_NE(kb::random(0.f, 1.f), firstDraw);
}
