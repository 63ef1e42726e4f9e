/*
 * Loads the shipped prefab files into a test world and checks what the game relies on in the
 * resulting entities: bodies, textures, animation sequences, shaders, parents, depths and
 * anchoring. The fixture parses the catalogue first; load() then spawns an entity, fills it from a
 * file and turns new reports into failures. The tests read the components from the entity it
 * returns. Order matters where one prefab hangs on another: the ship is loaded before its effects,
 * the boss before its shield, and the wall anchor before the walls.
 */
#include "Enemies/EnemyBossRed.hpp"
#include "support/ShaderProbe.hpp"
#include "support/WorldFixture.hpp"

#include <kobal/Game/Components/Animation.hpp>
#include <kobal/Game/Components/ParticleComponent.hpp>
#include <kobal/Game/Components/Physics.hpp>
#include <kobal/Game/Components/Renderer.hpp>
#include <kobal/Game/Components/TextRenderer.hpp>
#include <kobal/Game/Components/Transform.hpp>
#include <kobal/Game/PrefabLoader.hpp>
#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/Math.hpp>

#include <box2d/b2_body.h>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace
{
// The shipped prefabs, loaded the way the game loads them: after the catalogue, from the repository root.
class PrefabDataTest : public test::WorldFixture
{
protected:
    // The base fixture is complete before this body runs, so reports raised while parsing are
    // already gathered and wait for the first load().
    PrefabDataTest() { kb::PrefabLoader::parse("data/assets.kbl"); }
    ~PrefabDataTest() override
    {
        // The world is shut down before the assets are released, so that no entity is left
        // pointing at a texture, shader or font that is already gone.
        kb::World::shutdown();
        kb::AssetManager::releaseAll();
    }

    // Spawns an empty entity, fills it from the prefab at path and returns it even when loading
    // failed, so each test must assert the components it needs before using them. The entity stays
    // in the world until the fixture shuts it down; the tests do not delete it.
    kb::Entity* load(const std::string& path)
    {
        kb::Entity* entity = kb::World::spawn<kb::Entity>();
        EXPECT_TRUE(kb::PrefabLoader::load(path, entity)) << path;
        // Each report fails the test once: the catalogue's with the first load, the others with theirs.
        for (; m_reportsSeen < reports.all().size(); ++m_reportsSeen)
            ADD_FAILURE() << path << ": " << reports.all()[m_reportsSeen].text;
        return entity;
    }

private:
    // Index of the first report not yet turned into a failure. If the first load leaves two
    // reports, this stands at 2 and the second load starts from there.
    std::size_t m_reportsSeen = 0;
};
} // namespace

TEST_F(PrefabDataTest, BulletsAreSmallFastBodiesWithATexture)
{
    for (const char* name : {"playerbullet", "enemy_basic", "enemy_heavy", "enemy_rotary", "boss_red_bullet"})
    {
        SCOPED_TRACE(name);
        kb::Entity* bullet = load(std::string("data/bullets/") + name + ".kbl");
        ASSERT_TRUE(bullet->hasComponent<kb::Physics>() && bullet->hasComponent<kb::Renderer>());
        const b2Body* body = bullet->getComponent<kb::Physics>()->getBody();
        ASSERT_NE(body, nullptr);
        // Box2D sweeps a body with the bullet flag against other moving bodies too, so a fast shot
        // does not jump over a small ship between two steps.
        EXPECT_TRUE(body->IsBullet());
        EXPECT_EQ(body->GetType(), b2_dynamicBody);
        EXPECT_EQ(body->GetFixtureList()->GetShape()->GetType(), b2Shape::e_circle);
        EXPECT_NE(bullet->getComponent<kb::Renderer>()->m_texture, nullptr);
    }
}

TEST_F(PrefabDataTest, TheExplosionPlaysBothSequencesPastFrameFiftyAndStops)
{
    kb::Entity* explosion = load("data/effects/explosion.kbl");
    kb::Animation* animation = explosion->getComponent<kb::Animation>();
    const kb::Renderer* renderer = explosion->getComponent<kb::Renderer>();
    // Frames are 128 by 128 pixels. A sheet of 1024 by 1024 would give 8 columns and 8 rows, so 64
    // frames numbered 0 to 63, and a sequence could end at 63 at the latest.
    const unsigned columns = renderer->m_textureSize.x / 128, rows = renderer->m_textureSize.y / 128;
    for (const char* name : {"explode", "explode_slower"})
    {
        const auto found = animation->getSequences().find(name);
        ASSERT_NE(found, animation->getSequences().end()) << name;
        EXPECT_GT(found->second.end, 50) << name;
        EXPECT_LT(static_cast<unsigned>(found->second.end), columns * rows)
            << name << ": the sheet holds the frames";
        EXPECT_FALSE(found->second.looping) << name;
        EXPECT_TRUE(found->second.next.empty()) << name;
    }
}

TEST_F(PrefabDataTest, TheSoftFlashIsALightThatAddsToThePicture)
{
    kb::Entity* glow = load("data/effects/soft_flash.kbl");
    ASSERT_TRUE(glow->hasComponent<kb::Transform>() && glow->hasComponent<kb::Renderer>());
    const kb::Renderer* renderer = glow->getComponent<kb::Renderer>();
    EXPECT_NE(renderer->m_texture, nullptr);
    // Additive blending adds the glow's colour to what is already drawn, so it can brighten the
    // picture but not darken it.
    EXPECT_EQ(renderer->m_blendMode, sf::BlendAdd);
}

TEST_F(PrefabDataTest, SharedImpactEffectsOnlyEmitInBursts)
{
    for (const char* path : {"data/effects/impact.kbl", "data/effects/impactbits.kbl"})
    {
        kb::Entity* effect = load(path);
        ASSERT_TRUE(effect->hasComponent<kb::ParticleComponent>()) << path;
        kb::ParticleSystem* system = effect->getComponent<kb::ParticleComponent>()->getSystem();
        ASSERT_NE(system, nullptr) << path;
        // Looks at the first emitter. With a rate of zero it gives off no steady stream, so
        // particles have to come from bursts.
        EXPECT_EQ(system->emitter(0).emissionRate(), 0.f) << path;
    }
}

TEST_F(PrefabDataTest, TheFluxPickupShowsItsCrystal)
{
    kb::Entity* pickup = load("data/fluxicle.kbl");
    ASSERT_TRUE(pickup->hasComponent<kb::Renderer>());
    EXPECT_NE(pickup->getComponent<kb::Renderer>()->m_texture, nullptr);
}

TEST_F(PrefabDataTest, TheShipHasItsBodyAndBothStanceLoops)
{
    kb::Entity* ship = load("data/actors/player.kbl");
    EXPECT_EQ(ship->getTag(), "player");
    ASSERT_TRUE(ship->hasComponent<kb::Physics>() && ship->hasComponent<kb::Animation>());
    ASSERT_NE(ship->getComponent<kb::Physics>()->getBody(), nullptr);
    EXPECT_EQ(ship->getComponent<kb::Physics>()->getBody()->GetType(), b2_dynamicBody);
    const auto& sequences = ship->getComponent<kb::Animation>()->getSequences();
    for (const char* name : {"idle_green", "idle_red"})
        EXPECT_EQ(sequences.count(name), 1u) << name;
}

TEST_F(PrefabDataTest, CompanionsFollowTheShip)
{
    // The ship must be in the world before its companions are loaded. Their parent is compared by
    // address, so it has to be this very entity and not just one like it.
    kb::Entity* ship = load("data/actors/player.kbl");
    for (const char* name : {"player_glow", "player_cannon", "player_stance_wave", "player_fade",
                             "player_lash", "player_charge", "player_smoke"})
    {
        kb::Entity* companion = load(std::string("data/effects/") + name + ".kbl");
        EXPECT_EQ(companion->getParent(), ship) << name;
        EXPECT_TRUE(companion->hasComponent<kb::Renderer>()) << name;
    }
    EXPECT_TRUE(load("data/effects/player_charge.kbl")->hasComponent<kb::ParticleComponent>());
    EXPECT_TRUE(load("data/effects/player_smoke.kbl")->hasComponent<kb::ParticleComponent>());
    // The World updates in depth order: the fade and the charge set the ship's look after the ship's own
    // update only if they lie above it.
    for (const char* name : {"player_fade", "player_charge"})
        EXPECT_GT(load(std::string("data/effects/") + name + ".kbl")->m_depth, ship->m_depth) << name;
}

TEST_F(PrefabDataTest, TheArenaEdgeIsAnArcPictureDrawnAtFourTimesItsSizeAndHiddenAtFirst)
{
    // The game places the picture's centre 64 texture pixels (256 world pixels) inside the ring line it
    // shows, and lights it up by itself.
    kb::Entity* edge = load("data/effects/arena_edge.kbl");
    ASSERT_TRUE(edge->hasComponent<kb::Transform>() && edge->hasComponent<kb::Renderer>());
    EXPECT_EQ(edge->getComponent<kb::Transform>()->m_scale, sf::Vector2f(4.f, 4.f));
    const kb::Renderer& look = *edge->getComponent<kb::Renderer>();
    // At four times its size this picture covers 4096 by 1024 world pixels. A change of either
    // number moves the drawn arc away from where the game expects it.
    EXPECT_EQ(look.m_textureSize, sf::Vector2u(1024, 256));
    EXPECT_EQ(look.m_color.a, 0);
    EXPECT_EQ(look.m_blendMode, sf::BlendAdd);
}

TEST_F(PrefabDataTest, TheLashCleavesThroughFramesOneToTwentyThreeOnce)
{
    // The returned ship is not needed here, but the lash takes it as its parent, so it has to be
    // there first.
    load("data/actors/player.kbl");
    kb::Entity* lash = load("data/effects/player_lash.kbl");
    const kb::Animation* animation = lash->getComponent<kb::Animation>();
    const auto found = animation->getSequences().find("cleave");
    ASSERT_NE(found, animation->getSequences().end());
    EXPECT_EQ(found->second.start, 1);
    EXPECT_EQ(found->second.end, 23);
    EXPECT_FALSE(found->second.looping);
    EXPECT_TRUE(found->second.next.empty());
    const sf::Vector2u sheet = lash->getComponent<kb::Renderer>()->m_textureSize;
    // Counts whole cells of 192 by 192 pixels. Six columns by four rows, a sheet of 1152 by 768,
    // would just hold the 24 frames.
    EXPECT_GE((sheet.x / 192) * (sheet.y / 192), 24u) << "the sheet holds frames 0 to 23";
}

TEST_F(PrefabDataTest, EnemiesHaveBodiesAndPictures)
{
    for (const char* name :
         {"enemy_basic", "enemy_heavy", "enemy_leech", "enemy_hugger", "enemy_rotary", "enemy_boss_red"})
    {
        kb::Entity* enemy = load(std::string("data/actors/") + name + ".kbl");
        ASSERT_TRUE(enemy->hasComponent<kb::Physics>() && enemy->hasComponent<kb::Renderer>()) << name;
        ASSERT_NE(enemy->getComponent<kb::Physics>()->getBody(), nullptr) << name;
        EXPECT_EQ(enemy->getComponent<kb::Physics>()->getBody()->GetType(), b2_dynamicBody) << name;
        EXPECT_NE(enemy->getComponent<kb::Renderer>()->m_texture, nullptr) << name;
    }
}

// The turret decides anew whenever a sequence ends, and fires when "shoot" shows frame 123.
TEST_F(PrefabDataTest, TheRotaryShootsThroughFrame123AndBothSequencesEnd)
{
    kb::Entity* rotary = load("data/actors/enemy_rotary.kbl");
    const auto& sequences = rotary->getComponent<kb::Animation>()->getSequences();
    ASSERT_EQ(sequences.count("idle"), 1u);
    ASSERT_EQ(sequences.count("shoot"), 1u);
    const kb::Animation::Sequence& shoot = sequences.at("shoot");
    EXPECT_LE(shoot.start, 123);
    EXPECT_GE(shoot.end, 123);
    // Goes through each sequence in the file, not just the two named above. A looping one would
    // give the turret no end to decide on, and one with a follower would run on without asking it.
    for (const auto& [name, sequence] : sequences)
    {
        EXPECT_FALSE(sequence.looping) << name;
        EXPECT_TRUE(sequence.next.empty()) << name;
    }
    const sf::Vector2u sheet = rotary->getComponent<kb::Renderer>()->m_textureSize;
    // Strictly greater, because frames count from 0: if "shoot" ends at 123, the sheet needs at
    // least 124 cells of 96 by 96 pixels.
    EXPECT_GT((sheet.x / 96) * (sheet.y / 96), static_cast<unsigned>(shoot.end));
}

TEST_F(PrefabDataTest, TheShieldFollowsTheBoss)
{
    // The boss comes first, since the shield must find it in the world to take it as parent.
    kb::Entity* boss = load("data/actors/enemy_boss_red.kbl");
    kb::Entity* shield = load("data/effects/boss_red_shield.kbl");
    EXPECT_FALSE(boss->getTag().empty());
    EXPECT_EQ(shield->getParent(), boss);
}

// Each shot leaves a drawn gun mouth, the way its barrel points: the picture is solid at the muzzle and
// along the barrel behind it, and clear just ahead of the mouth and to both sides of the barrel.
TEST_F(PrefabDataTest, TheBossFiresFromTheMouthsOfItsDrawnGuns)
{
    kb::Entity* boss = load("data/actors/enemy_boss_red.kbl");
    const kb::Transform& transform = *boss->getComponent<kb::Transform>();
    const kb::Renderer& look = *boss->getComponent<kb::Renderer>();
    ASSERT_NE(look.m_texture, nullptr);
    // Copied once, ahead of all the samples, because fetching a texture back from the graphics
    // card is slow.
    const sf::Image picture = look.m_texture->copyToImage();
    // The game's pixels from the boss's centre, facing +x at size 1, to the picture's opacity there.
    const auto opacity = [&](sf::Vector2f offset)
    {
        // Undoes the drawing transform: divide by the scale, then add the pivot and half the
        // picture to count from the top left corner. At scale 0.5, pivot 0 and a picture of 400 by
        // 400, the offset (100, 0) becomes (200, 0) and then pixel (400, 200), which is one past
        // the last column and so counts as clear.
        const sf::Vector2f at(offset.x / transform.m_scale.x, offset.y / transform.m_scale.y);
        const sf::Vector2f pixel = at + transform.m_pivot + sf::Vector2f(look.m_textureSize) / 2.f;
        const sf::Vector2u size = picture.getSize();
        // A point off the picture is clear. The check must come before the casts below, since a
        // negative float has no valid unsigned value and getPixel does not check its range.
        if (pixel.x < 0.f || pixel.y < 0.f || pixel.x >= static_cast<float>(size.x) ||
            pixel.y >= static_cast<float>(size.y))
            return 0.f;
        return picture.getPixel(static_cast<unsigned>(pixel.x), static_cast<unsigned>(pixel.y)).a / 255.f;
    };
    for (const float degrees : EnemyBossRed::GunAngles)
    {
        SCOPED_TRACE(degrees);
        const sf::Vector2f along = kb::math::direction(kb::math::toRadians(degrees));
        // The barrel's direction turned by a quarter: (1, 0) becomes (0, 1). Sampling at plus and
        // minus 20 along it covers both sides of the gun.
        const sf::Vector2f across(-along.y, along.x);
        const sf::Vector2f mouth = EnemyBossRed::GunReach * along;
        // The samples behind the mouth and the one ahead hold GunReach from both ends. Too long a
        // reach puts the first sample on clear pixels, too short a reach leaves the point 14
        // pixels ahead still on the barrel.
        for (const float back : {1.f, 20.f, 40.f, 60.f})
            EXPECT_GT(opacity(mouth - back * along), 0.9f) << back << " px behind the mouth";
        EXPECT_LT(opacity(mouth + 14.f * along), 0.3f) << "ahead of the mouth";
        // A wrong angle would show here or in the samples above, since the barrel has to be
        // narrower than 20 pixels to each side of the line.
        for (const float back : {12.f, 40.f})
            for (const float side : {-20.f, 20.f})
                EXPECT_LT(opacity(mouth - back * along + side * across), 0.4f)
                    << back << " px behind the mouth, " << side << " px to the side";
    }
}

TEST_F(PrefabDataTest, InterfaceTextsUseTheGameFontAndAnchorToTheScreen)
{
    for (const char* path : {"data/game_message.kbl", "data/boss_name.kbl", "data/boss_text.kbl"})
    {
        kb::Entity* text = load(path);
        EXPECT_GE(text->m_depth, kb::World::InterfaceDepth) << path;
        ASSERT_TRUE(text->hasComponent<kb::TextRenderer>()) << path;
        // Compares addresses, so the text must use the catalogue's own font object; the same
        // typeface loaded a second time would fail.
        EXPECT_EQ(text->getComponent<kb::TextRenderer>()->m_font,
                  kb::AssetManager::getFont("powerchord")->get())
            << path;
        EXPECT_TRUE(text->getComponent<kb::Transform>()->m_anchored) << path;
    }
}

namespace
{
// True for an entity with a transform and a textured renderer at a depth under 1000. The order of
// the checks matters: the renderer is fetched only once it is known to be there.
bool isPictureBelowTheShips(const kb::Entity* entity)
{
    return entity->hasComponent<kb::Transform>() && entity->hasComponent<kb::Renderer>() &&
           entity->getComponent<kb::Renderer>()->m_texture != nullptr && entity->m_depth < 1000;
}

const char* const Backdrop[] = {"background", "bg_stars",         "bg_stars2",   "bg_sun",      "bg_planet",
                                "bg_darken",  "bg_asteroid_dust", "bg_asteroid", "bg_asteroid2"};
} // namespace

TEST_F(PrefabDataTest, TheBackdropIsPicturesBehindTheStation)
{
    // Starts at the same 1000 that isPictureBelowTheShips uses and drops to the lowest depth among
    // the pieces loaded below. With depths 40, 10 and 25 it ends at 10, and each backdrop layer
    // must then lie at 9 or lower.
    int deepestStation = 1000;
    for (const char* name : {"station_anchor", "station_frame_tl", "station_pipe_n", "station_wall_anchor",
                             "station_wall_s", "station_center", "forge_green"})
        deepestStation =
            std::min(deepestStation, load(std::string("data/station/") + name + ".kbl")->m_depth);
    for (const char* name : Backdrop)
    {
        kb::Entity* layer = load(std::string("data/") + name + ".kbl");
        EXPECT_TRUE(isPictureBelowTheShips(layer)) << name;
        EXPECT_LT(layer->m_depth, deepestStation) << name << " must lie behind the station";
        // With a body, the scenery would take part in the physics and ships or shots could run
        // into it.
        EXPECT_FALSE(layer->hasComponent<kb::Physics>()) << name;
    }
}

TEST_F(PrefabDataTest, TheStarLayersRepeatASmallTileOverTheSkyTheyCoveredAsOnePicture)
{
    // The world pixels each layer covered when it was one large picture (4096 x 3072 at 2.6, 4096 x 3264
    // at 3): the camera's widest views are fitted to them.
    const struct
    {
        const char* name;
        sf::Vector2f sky;
    } layers[] = {
        {"bg_stars", {4096.f * 2.6f, 3072.f * 2.6f}},
        {"bg_stars2", {4096.f * 3.f, 3264.f * 3.f}},
    };
    sf::Vector2u tiles[2];
    for (std::size_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(layers[i].name);
        kb::Entity* layer = load(std::string("data/") + layers[i].name + ".kbl");
        const kb::Renderer* renderer = layer->getComponent<kb::Renderer>();
        const kb::Transform* transform = layer->getComponent<kb::Transform>();
        ASSERT_NE(renderer->m_texture, nullptr);
        // Without this flag SFML smears the texture's edge pixels over the part of the rectangle
        // that lies beyond the tile, instead of repeating it.
        EXPECT_TRUE(renderer->m_texture->isRepeated());
        // The size on screen comes from the texture rectangle, not from the texture. A rectangle
        // 4096 wide at scale 2.6 covers 10649.6 world pixels, and a tile 1024 wide would repeat
        // four times across it.
        const sf::Vector2f drawn(renderer->m_textureRect.width * transform->m_scale.x,
                                 renderer->m_textureRect.height * transform->m_scale.y);
        EXPECT_NEAR(drawn.x, layers[i].sky.x, 0.01f);
        EXPECT_NEAR(drawn.y, layers[i].sky.y, 0.01f);
        tiles[i] = renderer->m_texture->getSize();
        EXPECT_LE(std::max(tiles[i].x, tiles[i].y), 1024u) << "a small tile";
        EXPECT_EQ(renderer->m_textureRect.left, 0.f);
        EXPECT_EQ(renderer->m_textureRect.top, 0.f);
    }
    EXPECT_NE(tiles[0].x, tiles[1].x) << "the two layers repeat at different periods";
    EXPECT_NE(tiles[0].y, tiles[1].y);
}

TEST_F(PrefabDataTest, TheStationHangsOnItsAnchorsWithShadedPipesAndSolidForges)
{
    kb::Entity* anchor = load("data/station/station_anchor.kbl");
    EXPECT_FALSE(anchor->getTag().empty());
    for (const char* corner : {"tl", "tr", "bl", "br"})
        EXPECT_TRUE(
            isPictureBelowTheShips(load(std::string("data/station/station_frame_") + corner + ".kbl")))
            << corner;

    for (const char* direction : {"n", "se", "sw"})
    {
        kb::Entity* pipe = load(std::string("data/station/station_pipe_") + direction + ".kbl");
        ASSERT_TRUE(isPictureBelowTheShips(pipe)) << direction;
        const sf::Shader* shader = pipe->getComponent<kb::Renderer>()->m_shader;
        // Stops the test for a pipe without a shader, because the next check dereferences it.
        ASSERT_NE(shader, nullptr) << direction;
        EXPECT_TRUE(test::readsUniform(*shader, "u_mask")) << direction;
    }

    // Loaded before the walls, which take it as their parent. It needs a transform for them to
    // follow, but no picture of its own is asked for.
    kb::Entity* wallAnchor = load("data/station/station_wall_anchor.kbl");
    ASSERT_TRUE(wallAnchor->hasComponent<kb::Transform>());
    for (const char* side : {"s", "nw", "ne"})
    {
        kb::Entity* wall = load(std::string("data/station/station_wall_") + side + ".kbl");
        EXPECT_EQ(wall->getParent(), wallAnchor) << side << " must breathe with the wall anchor";
        EXPECT_TRUE(isPictureBelowTheShips(wall)) << side;
    }
    EXPECT_TRUE(isPictureBelowTheShips(load("data/station/station_center.kbl")));

    for (const char* colour : {"green", "blue", "red"})
    {
        kb::Entity* forge = load(std::string("data/station/forge_") + colour + ".kbl");
        ASSERT_TRUE(forge->hasComponent<kb::Physics>()) << colour;
        ASSERT_NE(forge->getComponent<kb::Physics>()->getBody(), nullptr) << colour;
        // A static body is not moved by forces or collisions, so a ship that hits a forge cannot
        // push it out of place.
        EXPECT_EQ(forge->getComponent<kb::Physics>()->getBody()->GetType(), b2_staticBody) << colour;
        ASSERT_TRUE(isPictureBelowTheShips(forge)) << colour;
        EXPECT_NE(forge->getComponent<kb::Renderer>()->m_shader, nullptr)
            << colour << " is baked through a shader";
    }
}

TEST_F(PrefabDataTest, EachHudBarFillsThroughItsOwnBarShader)
{
    // Holds shader addresses, one entry for each different shader. If two of the three bars shared
    // one, the set would end with two entries and the count below would fail.
    std::set<const sf::Shader*> shaders;
    for (const char* name : {"energy_bar", "flux_bar", "boss_bar"})
    {
        kb::Entity* bar = load(std::string("data/") + name + ".kbl");
        EXPECT_GE(bar->m_depth, kb::World::InterfaceDepth) << name;
        ASSERT_TRUE(bar->hasComponent<kb::Renderer>()) << name;
        EXPECT_TRUE(bar->getComponent<kb::Transform>()->m_anchored) << name;
        const kb::Renderer* renderer = bar->getComponent<kb::Renderer>();
        EXPECT_NE(renderer->m_texture, nullptr) << name;
        ASSERT_NE(renderer->m_shader, nullptr) << name;
        // The same two names are asked of all three bars, so u_fluxbar has to be read by the
        // energy and boss bars' shaders as well.
        for (const char* uniform : {"u_fluxbar", "u_progress"})
            EXPECT_TRUE(test::readsUniform(*renderer->m_shader, uniform)) << name << ": " << uniform;
        shaders.insert(renderer->m_shader);
    }
    EXPECT_EQ(shaders.size(), 3u) << "bars sharing a shader would all show the fill set last";
}

TEST_F(PrefabDataTest, TheInterfaceFrameAndTheHiddenGameOverPictureSitOnTheScreen)
{
    for (const char* name : {"interface_top", "interface_bottom", "game_over"})
    {
        kb::Entity* piece = load(std::string("data/") + name + ".kbl");
        EXPECT_GE(piece->m_depth, kb::World::InterfaceDepth) << name;
        ASSERT_TRUE(piece->hasComponent<kb::Renderer>()) << name;
        EXPECT_NE(piece->getComponent<kb::Renderer>()->m_texture, nullptr) << name;
        EXPECT_TRUE(piece->getComponent<kb::Transform>()->m_anchored) << name;
    }
    // Loads another copy just to read the alpha the file gives it. At zero the picture is present
    // but cannot be seen.
    EXPECT_EQ(load("data/game_over.kbl")->getComponent<kb::Renderer>()->m_color.a, 0)
        << "the game-over picture only fades in when the player dies";
}
