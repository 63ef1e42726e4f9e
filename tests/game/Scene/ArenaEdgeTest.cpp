/*
 * Moves the ship to set distances from the arena's centre and checks how the edge's picture
 * answers: its opacity, its position and its rotation. One ArenaEdge serves all the cases in turn,
 * so it also has to follow the ship from one side to another.
 */
#include "Scene/ArenaEdge.hpp"
#include "Player/PlayerEntity.hpp"
#include "support/ArenaFixture.hpp"

#include <kobal/Game/Components/Physics.hpp>
#include <kobal/Game/Components/Renderer.hpp>
#include <kobal/Game/Components/Transform.hpp>
#include <kobal/System/Math.hpp>

namespace
{
class ArenaEdgeTest : public test::ArenaFixture
{
};

TEST_F(ArenaEdgeTest, TheNearestStretchOfTheEdgeLightsUpAsTheShipComesWithin1500Pixels)
{
    struct Case
    {
        sf::Vector2f ship;
        // The values follow the square of (distance - 5300) / 1500, held between 0 and 1: at 6500
        // that is 0.8 squared, 0.64, and at 7200 it stays 1.
        float opacity;
        sf::Vector2f at; // where the picture's centre goes: 256 pixels inside the edge
        float rotation;
    };
    const float inside = PlayerEntity::ArenaRadius - 256.f;
    const Case cases[] = {
        {{0.f, -5000.f}, 0.f, {}, 0.f},
        {{0.f, -5300.f}, 0.f, {}, 0.f},
        {{0.f, -6050.f}, 0.25f, {0.f, -inside}, 0.f},
        {{6500.f, 0.f}, 0.64f, {inside, 0.f}, 90.f},
        {{0.f, 6800.f}, 1.f, {0.f, inside}, 180.f},
        {{-7200.f, 0.f}, 1.f, {-inside, 0.f}, -90.f},
    };
    auto* edge = kb::World::spawn<ArenaEdge>();
    untilPlaying();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.ship.x + c.ship.y);
        player().components().physics->setPosition(c.ship.x, c.ship.y);
        // Without this, speed left over could carry the ship off its spot during the two steps.
        player().components().physics->setVelocity(0.f, 0.f);
        step();
        step(); // the edge reads where the ship was drawn last
        EXPECT_NEAR(edge->getComponent<kb::Renderer>()->m_color.a / 255.f, c.opacity, 0.02f);
        // An invisible picture may lie anywhere, so the place and rotation in those rows are only
        // fillers.
        if (c.opacity == 0.f)
            continue;
        const kb::Transform& place = *edge->getComponent<kb::Transform>();
        EXPECT_NEAR(place.m_position.x, c.at.x, 2.f);
        EXPECT_NEAR(place.m_position.y, c.at.y, 2.f);
        // Wrapping the difference lets equal directions agree, such as 270 and -90 degrees.
        EXPECT_NEAR(kb::math::wrapDegrees(place.m_rotation - c.rotation), 0.f, 0.1f);
    }
}
} // namespace
