/*
 * Spawns entities from small JSON prefabs into a live World and checks what their Box2D bodies do:
 * who collides and who is told, how pixels and metres convert, which shapes come out and how
 * broken blocks are reported. PhysicsTest turns a physics block into an entity; CollisionTest adds
 * two balls on course for each other and a log that their contact callbacks fill while collide()
 * steps the world. The expected numbers rest on 30 pixels to the metre and 60 steps to the second,
 * with positions and sizes in pixels and velocities in metres per second.
 */
#include "support/PrefabFiles.hpp"
#include "support/WorldFixture.hpp"

#include <kobal/Game/Components/Physics.hpp>
#include <kobal/Game/Components/Transform.hpp>
#include <kobal/Game/PhysicsContact.hpp>
#include <kobal/Game/PrefabLoader.hpp>
#include <kobal/System/SceneManager.hpp>

#include <box2d/b2_world.h>

#include <gtest/gtest.h>

#include <cmath>

using kb::Entity;
using kb::Physics;
using kb::World;

namespace
{
class PhysicsTest : public test::WorldFixture
{
protected:
    // A prefab with a Transform at `position` (pixels) and the given physics block.
    Entity* spawnBody(const std::string& physics, sf::Vector2f position = {},
                      const std::string& transform = "")
    {
        // The pieces are pasted in as raw JSON. `transform` lands right behind the position's
        // closing bracket, so it has to begin with a comma; `physics` has to be a complete value.
        const std::string text = R"({"components": {"transform": {"position": [)" +
                                 std::to_string(position.x) + ", " + std::to_string(position.y) + "]" +
                                 transform + R"(}, "physics": )" + physics + "}}";
        return prefabs.spawn("body" + std::to_string(++m_files) + ".kbl", text);
    }

    Entity* spawnBall(sf::Vector2f position, float radius = 10.f)
    {
        return spawnBody(R"({"shape": "circle", "bodytype": "dynamic", "radius": )" + std::to_string(radius) +
                             R"(, "density": 1})",
                         position);
    }

    static Physics& physicsOf(Entity* entity) { return *entity->getComponent<Physics>(); }

    test::PrefabFiles prefabs;

private:
    int m_files = 0;
};

// Two balls heading for each other: do they touch within a second?
class CollisionTest : public PhysicsTest
{
protected:
    CollisionTest()
    {
        // The centres lie 80 px apart and the radii take up 20, which leaves 60 px or 2 m. Closing
        // at 6 m/s takes a third of a second, about 20 of the 60 steps collide() allows.
        a = spawnBall({-40.f, 0.f});
        b = spawnBall({40.f, 0.f});
        World::update();
        physicsOf(a).setVelocity(3.f, 0.f);
        physicsOf(b).setVelocity(-3.f, 0.f);
        a->m_onContactBegin = [this](kb::PhysicsContact& contact) { record("a", contact); };
        b->m_onContactBegin = [this](kb::PhysicsContact& contact) { record("b", contact); };
    }

    // Stops at the first step that leaves something in the log. A log that is already filled
    // answers true without a single step, so a test with several collisions has to clear it in
    // between.
    bool collide()
    {
        for (int step = 0; step < 60 && contacts.empty(); ++step)
            World::update();
        return !contacts.empty();
    }

    void record(const char* who, kb::PhysicsContact& contact)
    {
        contacts.push_back({who, contact.self, contact.other, contact.contact});
    }

    struct Seen
    {
        std::string who;
        Entity* self;
        Entity* other;
        // Good for comparing addresses only: Box2D owns the contact and may destroy it in a later
        // step.
        b2Contact* contact;
    };

    Entity* a = nullptr;
    Entity* b = nullptr;
    std::vector<Seen> contacts;
};
} // namespace

TEST_F(CollisionTest, DefaultCategoriesAndMasksCollideAndBothSidesHear)
{
    ASSERT_TRUE(collide());
    ASSERT_EQ(contacts.size(), 2u);
    EXPECT_EQ(contacts[0].who, "a");
    EXPECT_EQ(contacts[0].self, a);
    EXPECT_EQ(contacts[0].other, b);
    EXPECT_EQ(contacts[1].self, b);
    EXPECT_EQ(contacts[1].other, a);
    EXPECT_EQ(contacts[0].contact, contacts[1].contact);
}

// Both sides have to agree, and a mask of 0 refuses. A callback stands in for the mask of its own
// entity alone: in the third case a's yes overrides a's mask 0 and the balls touch, while in the
// second the same yes cannot overrule b's mask 0.
TEST_F(CollisionTest, ACallbackReplacesOnlyItsOwnSidesMask)
{
    const struct
    {
        const char* name;
        std::uint32_t maskA;
        bool callbackA;
        bool answerA;
        std::uint32_t maskB;
        bool collides;
    } cases[] = {
        {"mask 0 against a callback-less entity", 0, false, false, 0xFFFFFFFF, false},
        {"callback says yes but the other's mask refuses", 0xFFFFFFFF, true, true, 0, false},
        {"callback says yes over its own mask 0", 0, true, true, 0xFFFFFFFF, true},
        {"callback says no", 0xFFFFFFFF, true, false, 0xFFFFFFFF, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        World::shutdown();
        World::init({0.f, 0.f});
        // Without this, the touch logged by the third case would make collide() return true at
        // once in the fourth.
        contacts.clear();
        a = spawnBall({-40.f, 0.f});
        b = spawnBall({40.f, 0.f});
        World::update();
        // Set while the balls are still 2 m apart, because Box2D asks the filter when their
        // bounding boxes first overlap, not at every step.
        a->m_collisionMask = c.maskA;
        b->m_collisionMask = c.maskB;
        if (c.callbackA)
            a->m_onShouldCollide = [answer = c.answerA](kb::PhysicsContact&) { return answer; };
        a->m_onContactBegin = [this](kb::PhysicsContact& contact) { record("a", contact); };
        physicsOf(a).setVelocity(3.f, 0.f);
        physicsOf(b).setVelocity(-3.f, 0.f);
        EXPECT_EQ(collide(), c.collides);
    }
}

TEST_F(CollisionTest, ShouldCollideSeesTheFixturesSwapped)
{
    std::vector<kb::PhysicsContact> asked;
    a->m_onShouldCollide = [&](kb::PhysicsContact& contact)
    {
        asked.push_back(contact);
        return true;
    };
    b->m_onShouldCollide = a->m_onShouldCollide;
    ASSERT_TRUE(collide());
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].self, asked[1].other);
    EXPECT_EQ(asked[0].selfFixture, asked[1].otherFixture);
    EXPECT_EQ(asked[0].otherFixture, asked[1].selfFixture);
    EXPECT_EQ(asked[0].selfFixture->GetBody(), physicsOf(asked[0].self).getBody());
    // Box2D filters a pair before it makes a contact for it, so there is none to hand over yet.
    EXPECT_EQ(asked[0].contact, nullptr);
}

TEST_F(CollisionTest, APausedWorldNeitherMovesNorCallsBack)
{
    // The flag is global and has to be put back. EXPECT below lets the test run on to that line
    // even when it fails, where ASSERT would leave early.
    kb::SceneManager::paused = true;
    // Copied by value: GetPosition() returns a reference into the body, which would equal itself
    // even after a move.
    const b2Vec2 before = physicsOf(a).getBody()->GetPosition();
    EXPECT_FALSE(collide());
    kb::SceneManager::paused = false;
    EXPECT_EQ(physicsOf(a).getBody()->GetPosition(), before);
}

// Box2D forbids destroying a body during a step, so destroy() in the callback can only take effect
// afterwards. Removing the body then ends its contacts, and the end callbacks run while the entity
// still exists, so b can look a up.
TEST_F(CollisionTest, AnEntityDestroyedOnContactIsDeletedAfterTheStepAndEndsItsContacts)
{
    std::vector<std::string> ended;
    a->m_onContactBegin = [this](kb::PhysicsContact& contact) { contact.self->destroy(); };
    a->m_onContactEnd = [&](kb::PhysicsContact&) { ended.push_back("a"); };
    b->m_onContactEnd = [&](kb::PhysicsContact& contact)
    { ended.push_back(World::exists(contact.other) ? "b sees a alive" : "b sees a gone"); };
    for (int step = 0; step < 60 && World::exists(a); ++step)
        World::update();
    // `a` may point at a deleted entity by now, so it serves only as a key for the lookup.
    EXPECT_FALSE(World::exists(a));
    EXPECT_EQ(ended, (std::vector<std::string>{"a", "b sees a alive"}));
}

// Box2D cannot create a body during a step either, so the new component has to hold its position
// and velocity until the step is over.
TEST_F(CollisionTest, BodiesMadeDuringAStepAppearRightAfterIt)
{
    Entity* spawned = nullptr;
    a->m_onContactBegin = [&](kb::PhysicsContact&)
    {
        if (!spawned)
        {
            spawned = spawnBall({500.f, 0.f});
            physicsOf(spawned).setVelocity(1.f, 2.f); // kept until the body exists
        }
    };
    // a no longer writes to the log, but b still has its callback from the constructor, and that
    // record ends the loop in the very step that spawned the ball.
    ASSERT_TRUE(collide());
    ASSERT_NE(spawned, nullptr);
    ASSERT_NE(physicsOf(spawned).getBody(), nullptr);
    EXPECT_EQ(physicsOf(spawned).getBody()->GetLinearVelocity(), b2Vec2(1.f, 2.f));
    // Exactly the spawn point: the body was made after the step, so its velocity has not moved it
    // yet.
    EXPECT_FLOAT_EQ(physicsOf(spawned).getBody()->GetPosition().x, 500.f / 30.f);
}

TEST_F(PhysicsTest, WithoutGravityABodyKeepsItsVelocity)
{
    Entity* ball = spawnBall({});
    World::update();
    physicsOf(ball).setVelocity(2.f, -1.f);
    for (int step = 0; step < 60; ++step)
        World::update();
    EXPECT_EQ(physicsOf(ball).getBody()->GetLinearVelocity(), b2Vec2(2.f, -1.f));
    // 2 m/s over 60 steps of 1/60 s is 2 m or 60 px; the tolerance takes up the rounding of the
    // steps.
    EXPECT_NEAR(ball->getComponent<kb::Transform>()->m_position.x, 60.f, 0.01f) << "2 m/s for a second";
}

TEST_F(PhysicsTest, TheTransformFollowsTheBodyInPixelsAndDegrees)
{
    Entity* ball = spawnBall({});
    World::update();
    physicsOf(ball).setPosition(90.f, -30.f);
    physicsOf(ball).setRotation(45.f);
    // The body decides where the entity is, so the next update has to overwrite this with 90, -30.
    ball->getComponent<kb::Transform>()->m_position = {1.f, 1.f};
    World::update();
    const kb::Transform* transform = ball->getComponent<kb::Transform>();
    EXPECT_NEAR(transform->m_position.x, 90.f, 1e-3f);
    EXPECT_NEAR(transform->m_position.y, -30.f, 1e-3f);
    EXPECT_NEAR(transform->m_rotation, 45.f, 1e-3f);
    EXPECT_NEAR(physicsOf(ball).getBody()->GetPosition().x, 3.f, 1e-6f);
}

TEST_F(PhysicsTest, ShapesFollowTheBlockAndTheScale)
{
    const b2Body* box = physicsOf(spawnBody(R"({"shape": "box", "bodytype": "dynamic", "size": [64, 64],
        "bullet": true})"))
                            .getBody();
    // Box2D keeps a box's corner with positive x and y at index 2. The side of 64 px loses one
    // pixel at each end, so half of the remaining 62 is 31 px, or 31 / 30 m.
    const auto* polygon = static_cast<const b2PolygonShape*>(box->GetFixtureList()->GetShape());
    EXPECT_NEAR(polygon->m_vertices[2].x, 31.f / 30.f, 1e-5f) << "62 pixels across";
    EXPECT_NEAR(polygon->m_vertices[2].y, 31.f / 30.f, 1e-5f);
    EXPECT_FALSE(box->IsBullet()) << "a box is never a bullet";

    const b2Body* circle = physicsOf(spawnBody(R"({"shape": "circle", "bodytype": "dynamic", "radius": 15,
        "bullet": true})",
                                               {}, R"(, "scale": [2, 0.5])"))
                               .getBody();
    EXPECT_TRUE(circle->IsBullet());
    EXPECT_FLOAT_EQ(circle->GetFixtureList()->GetShape()->m_radius, 1.f) << "15 px x 2 over 30 px/m";

    const b2Body* triangle = physicsOf(spawnBody(R"({"shape": "polygon", "bodytype": "kinematic",
        "vertices": [0, -30, 30, 30, -30, 30], "friction": 0.5})"))
                                 .getBody();
    EXPECT_EQ(triangle->GetType(), b2_kinematicBody);
    EXPECT_FLOAT_EQ(triangle->GetFixtureList()->GetFriction(), 0.5f);
}

TEST_F(PhysicsTest, AbsentNumbersGiveAFrictionlessMasslessInelasticFixture)
{
    const b2Body* body =
        physicsOf(spawnBody(R"({"shape": "circle", "bodytype": "static", "radius": 5})")).getBody();
    const b2Fixture* fixture = body->GetFixtureList();
    // Box2D's own default friction is 0.2, so a 0 shows that an absent number is passed on as 0
    // instead of being left to the library.
    EXPECT_EQ(fixture->GetFriction(), 0.f);
    EXPECT_EQ(fixture->GetDensity(), 0.f);
    EXPECT_EQ(fixture->GetRestitution(), 0.f);
    EXPECT_EQ(body->GetGravityScale(), 1.f);
    EXPECT_EQ(body->GetType(), b2_staticBody);
}

// The limit is divided by 30 and then squared: 300 allows 10 * 10 = 100 m/s and 60 allows 2 * 2 =
// 4. A speed right at the limit stays, and a limit of 0 or below means none, so 500 stays 500.
TEST_F(PhysicsTest, SpeedLimitIsTheSquareOfTheValueOverTheScale)
{
    const struct
    {
        float limit;
        float speed;
        float expected;
    } cases[] = {{300.f, 150.f, 100.f},
                 {60.f, 10.f, 4.f},
                 {60.f, 4.f, 4.f},
                 {0.f, 500.f, 500.f},
                 {-5.f, 500.f, 500.f}};
    for (const auto& c : cases)
    {
        Entity* ball = spawnBody(R"({"shape": "circle", "bodytype": "dynamic", "radius": 5, "speedlimit": )" +
                                 std::to_string(c.limit) + "}");
        World::update();
        physicsOf(ball).setVelocity(0.f, c.speed);
        // Called by hand so that no physics step, and no push from balls of earlier cases, comes
        // between the set speed and the check.
        physicsOf(ball).update();
        EXPECT_FLOAT_EQ(physicsOf(ball).getBody()->GetLinearVelocity().y, c.expected)
            << c.limit << " " << c.speed;
    }
}

TEST_F(PhysicsTest, VelocityChangesFollowBox2DsRules)
{
    Entity* wall = spawnBody(R"({"shape": "box", "bodytype": "static", "size": [10, 10]})");
    physicsOf(wall).setVelocity(5.f, 5.f);
    EXPECT_EQ(physicsOf(wall).getBody()->GetLinearVelocity(), b2Vec2(0.f, 0.f));

    Entity* ball = spawnBall({});
    b2Body* body = physicsOf(ball).getBody();
    body->SetAwake(false);
    // Box2D wakes a body only for a velocity other than zero.
    physicsOf(ball).setVelocity(0.f, 0.f);
    EXPECT_FALSE(body->IsAwake());
    physicsOf(ball).setVelocity(1.f, 0.f);
    EXPECT_TRUE(body->IsAwake());

    physicsOf(ball).setVelocity(10.f, -4.f);
    // Takes away the given share: 10 * 0.9 = 9 and -4 * 0.9 = -3.6. A share of 1 leaves nothing.
    physicsOf(ball).dampen(0.1f);
    EXPECT_NEAR(body->GetLinearVelocity().x, 9.f, 1e-5f);
    EXPECT_NEAR(body->GetLinearVelocity().y, -3.6f, 1e-5f);
    // The two-number form takes a direction and a speed, not x and y: 1 m/s in direction 0 raises
    // x from 9 to 10 and leaves y at -3.6. The b2Vec2 form below adds by component and brings that
    // y to 0.
    physicsOf(ball).addVelocity(0.f, 1.f);
    EXPECT_NEAR(body->GetLinearVelocity().x, 10.f, 1e-5f);
    physicsOf(ball).addVelocity(b2Vec2(0.f, 3.6f));
    EXPECT_NEAR(body->GetLinearVelocity().y, 0.f, 1e-5f);
    physicsOf(ball).dampen(1.f);
    EXPECT_EQ(body->GetLinearVelocity(), b2Vec2(0.f, 0.f));
}

TEST_F(PhysicsTest, AreaQueryFindsEachNearbyEntityOnceAndNeverItself)
{
    Entity* centre = spawnBall({}, 5.f);
    Entity* near = spawnBall({189.f, 0.f}, 5.f);
    // Its edge begins at 186 px, inside the radius of 190, yet it must stay out: the distance
    // between centres counts, 191 here and 189 for `near`.
    Entity* far = spawnBall({191.f, 0.f}, 5.f);
    Entity* twoFixtures = spawnBall({0.f, 100.f}, 5.f);
    // Box2D reports query hits by fixture, so a body with two of them would be listed twice if
    // repeats were not dropped.
    b2CircleShape extra;
    extra.m_radius = 0.2f;
    physicsOf(twoFixtures).getBody()->CreateFixture(&extra, 1.f);

    const std::vector<Entity*> found = physicsOf(centre).queryArea(190.f);
    EXPECT_EQ(std::count(found.begin(), found.end(), near), 1);
    EXPECT_EQ(std::count(found.begin(), found.end(), twoFixtures), 1);
    EXPECT_EQ(std::count(found.begin(), found.end(), far), 0);
    EXPECT_EQ(std::count(found.begin(), found.end(), centre), 0);
    EXPECT_EQ(found.size(), 2u);

    // Stale entries that must not survive. Room is reserved before the address is taken, so the
    // two results fit without a reallocation and the address can stay the same.
    std::vector<Entity*> reused = {far, far, far};
    reused.reserve(8);
    const Entity* const* storage = reused.data();
    physicsOf(centre).queryArea(190.f, reused);
    EXPECT_EQ(reused, found) << "the list is emptied first";
    EXPECT_EQ(reused.data(), storage) << "and its storage kept";
}

struct MalformedBody
{
    // Becomes part of the test's name through the generator at the end of the list, so it has to
    // be unique and without spaces.
    const char* name;
    const char* block;
    const char* reported;
};

class MalformedBodyTest : public PhysicsTest, public ::testing::WithParamInterface<MalformedBody>
{
};

// A broken block is reported; the entity lives on without a body and every operation does nothing.
TEST_P(MalformedBodyTest, IsReportedAndLeavesAnInertComponent)
{
    Entity* entity = spawnBody(GetParam().block);
    ASSERT_TRUE(entity->hasComponent<Physics>());
    EXPECT_GE(reports.count(GetParam().reported), 1u) << (reports.all().empty() ? "" : reports.all()[0].text);
    Physics& physics = physicsOf(entity);
    EXPECT_EQ(physics.getBody(), nullptr);
    physics.setPosition(1.f, 2.f);
    physics.setVelocity(1.f, 2.f);
    physics.addVelocity(1.f, 2.f);
    physics.dampen(0.5f);
    physics.setRotation(10.f);
    EXPECT_TRUE(physics.queryArea(1000.f).empty());
    World::update();
    World::update();
}

// Some blocks fail for reasons their text hides. A 2 px wide box has nothing left once a pixel is
// taken off each side. Box2D polygons hold at most 8 points. WrongWinding runs the accepted
// triangle backwards, which makes its area negative. 1e30 px squared overflows a float even after
// the division by 30. PolygonFarOffItsBody has a mass of 2 about 3000 m off on both axes: its own
// inertia, below 1, vanishes beside 2 * (3000² + 3000²) = 36 million, where neighbouring floats
// are 4 apart.
INSTANTIATE_TEST_SUITE_P(
    Blocks, MalformedBodyTest,
    ::testing::Values(
        MalformedBody{"NoShape", R"({"bodytype": "dynamic"})", "Unsupported body shape: "},
        MalformedBody{"UnknownShape", R"({"shape": "star", "bodytype": "dynamic"})",
                      "Unsupported body shape: star"},
        MalformedBody{"ShapeNumber", R"({"shape": 3, "bodytype": "dynamic"})", "'physics/shape'"},
        MalformedBody{"ZeroBox", R"({"shape": "box", "bodytype": "dynamic", "size": [2, 40]})",
                      "'physics/size'"},
        MalformedBody{"NegativeBox", R"({"shape": "box", "bodytype": "dynamic", "size": [-10, -10]})",
                      "'physics/size'"},
        MalformedBody{"BoxWithoutSize", R"({"shape": "box", "bodytype": "static"})", "'physics/size'"},
        MalformedBody{"ZeroCircle", R"({"shape": "circle", "bodytype": "dynamic"})", "'physics/radius'"},
        MalformedBody{"RadiusText", R"({"shape": "circle", "bodytype": "dynamic", "radius": "big"})",
                      "'physics/radius'"},
        MalformedBody{"TwoPoints",
                      R"({"shape": "polygon", "bodytype": "dynamic", "vertices": [0, 0, 30, 0]})",
                      "'physics/vertices'"},
        MalformedBody{
            "NinePoints",
            R"({"shape": "polygon", "bodytype": "dynamic", "vertices": [0,-9, 6,-7, 9,-2, 9,3, 6,7, 0,9,
                          -6,7, -9,3, -9,-2]})",
            "'physics/vertices'"},
        MalformedBody{"OddCount",
                      R"({"shape": "polygon", "bodytype": "dynamic", "vertices": [0, -30, 30, 30, -30]})",
                      "'physics/vertices'"},
        MalformedBody{
            "NotConvex",
            R"({"shape": "polygon", "bodytype": "dynamic", "vertices": [0,-30, 30,30, 0,0, -30,30]})",
            "'physics/vertices'"},
        MalformedBody{"WrongWinding",
                      R"({"shape": "polygon", "bodytype": "dynamic", "vertices": [0, -30, -30, 30, 30, 30]})",
                      "'physics/vertices'"},
        MalformedBody{"Collinear",
                      R"({"shape": "polygon", "bodytype": "dynamic", "vertices": [0,0, 30,0, 60,0]})",
                      "'physics/vertices'"},
        MalformedBody{"TooSmall",
                      R"({"shape": "polygon", "bodytype": "dynamic", "vertices": [0,0, 0.01,0, 0.01,0.01]})",
                      "'physics/vertices'"},
        MalformedBody{"InfiniteMass",
                      R"({"shape": "circle", "bodytype": "dynamic", "radius": 1e30, "density": 1e30})",
                      "'physics/density'"},
        MalformedBody{"GiantBox",
                      R"({"shape": "box", "bodytype": "dynamic", "size": [1e30, 1e30], "density": 1})",
                      "'physics/density'"},
        MalformedBody{"PolygonFarOffItsBody",
                      R"({"shape": "polygon", "bodytype": "dynamic", "density": 1,
                          "vertices": [90000, 89970, 90030, 90030, 89970, 90030]})",
                      "'physics/density'"},
        MalformedBody{"VerticesText", R"({"shape": "polygon", "bodytype": "dynamic", "vertices": "square"})",
                      "'physics/vertices'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, UnknownBodyTypeIsReportedAndTheBodyIsStatic)
{
    Entity* entity = spawnBody(R"({"shape": "circle", "bodytype": "floaty", "radius": 5})");
    EXPECT_EQ(reports.count("Unsupported body type: floaty"), 1u);
    EXPECT_EQ(physicsOf(entity).getBody()->GetType(), b2_staticBody);
    spawnBody(R"({"shape": "circle", "radius": 5, "density": "heavy", "bullet": "yes"})");
    // A part of the text is enough to match, so the 2 takes in the "floaty" report from above
    // along with the one for the absent type.
    EXPECT_EQ(reports.count("Unsupported body type: "), 2u);
    EXPECT_EQ(reports.count("'physics/density'"), 1u);
    EXPECT_EQ(reports.count("'physics/bullet'"), 1u);
}

// A plain TEST, since no world is needed. The pattern is a regular expression matched against the
// failed assertion's text, hence the escaped parentheses; rewording that assertion breaks the
// test.
TEST(PhysicsDeathTest, APhysicsComponentNeedsATransform)
{
    EXPECT_DEATH(
        {
            Entity entity;
            entity.attachComponent(new Physics());
        },
        "m_entity->hasComponent<Transform>\\(\\)");
}

// Without the fixture, which would bring up a world of its own. Both calls run in the child
// process of EXPECT_DEATH, so the world of the test program itself stays untouched.
TEST(WorldDeathTest, InitialisingTwiceIsAProgrammingError)
{
    EXPECT_DEATH(
        {
            World::init({0.f, 0.f});
            World::init({0.f, 0.f});
        },
        "World must be uninitialized");
}

TEST_F(PhysicsTest, ABodyTakenAwayBetweenUpdatesPushesNothingInTheNextStep)
{
    // Two overlapping balls push each other apart in the first step they share; a ball put where a
    // destroyed one still lies must not be pushed.
    for (const bool deleteAtOnce : {false, true})
    {
        SCOPED_TRACE(deleteAtOnce ? "deleted at once" : "left to the walk");
        Entity* stays = spawnBall({0.f, 0.f});
        Entity* goes = spawnBall({300.f, 0.f});
        World::update();
        physicsOf(goes).setPosition(5.f, 0.f); // off centre: balls on the very same point push nowhere
        // This only marks the entity. Its body stays in the physics world until deleteDestroyed()
        // or the walk in the next update removes it.
        goes->destroy();
        if (deleteAtOnce)
            World::deleteDestroyed();
        World::update();
        const sf::Vector2f moved = stays->getComponent<kb::Transform>()->m_position;
        if (deleteAtOnce)
            EXPECT_EQ(moved, sf::Vector2f());
        else
            EXPECT_NE(moved, sf::Vector2f()) << "the walk deletes it only after the step";
        // Both passes use the same spots, so a ball left from the first would push in the second.
        World::clearEntities();
    }
}

// A new physics world holds the same bodies in an order that depends on the entities alone: whether an
// entity had its first update yet, or a body lay asleep, must not change how the next steps add up.
TEST_F(PhysicsTest, ARestartedPhysicsWorldHoldsTheBodiesInDepthOrderAllAwake)
{
    Entity* sleeper = spawnBall({0.f, 0.f});
    sleeper->m_depth = 5;
    // Box2D lets a body sleep after half a second at rest; 120 steps are two seconds.
    for (int i = 0; i < 120; ++i) // long enough at rest to fall asleep
        World::update();
    ASSERT_FALSE(physicsOf(sleeper).getBody()->IsAwake());
    // No update follows before the restart, so this entity is still waiting to join the list.
    Entity* queued = spawnBall({300.f, 0.f});
    // Made after the sleeper but less deep, so its body has to be made first. By order of creation
    // the list below would come out the other way round.
    queued->m_depth = 1;

    // The bodies are made anew here, so pointers fetched earlier are of no use; the checks below
    // ask the components again.
    World::restartPhysics();
    std::vector<const b2Body*> bodies;
    for (const b2Body* body = World::physicsWorld()->GetBodyList(); body; body = body->GetNext())
        bodies.push_back(body);
    // Box2D lists the body made last first: the deeper entity's.
    EXPECT_EQ(bodies,
              (std::vector<const b2Body*>{physicsOf(sleeper).getBody(), physicsOf(queued).getBody()}));
    EXPECT_TRUE(physicsOf(sleeper).getBody()->IsAwake());
    EXPECT_EQ(World::getEntities().size(), 2u) << "the queued entity joined the list";
    World::update();
    EXPECT_EQ(queued->getComponent<kb::Transform>()->m_position, sf::Vector2f(300.f, 0.f));
}
