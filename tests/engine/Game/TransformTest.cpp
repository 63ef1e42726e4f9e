/*
 * Checks how a transform reads its prefab block and combines it with parent, camera and screen
 * into a world position and a render matrix. Entities are built on the stack, outside the World,
 * and placed() attaches a parsed transform to them. What a block means depends on the entity: its
 * depth decides between play field and interface, and its parent adds to the result. Both are
 * therefore set before the values are read. The window is 1280 pixels wide, laid out for 1920.
 */
#include "support/WorldFixture.hpp"

#include <kobal/Game/Components/Transform.hpp>
#include <kobal/Game/PrefabBlock.hpp>
#include <kobal/System/Camera.hpp>
#include <kobal/System/Window.hpp>

#include <json/reader.h>

#include <gtest/gtest.h>

#include <sstream>

using kb::Camera;
using kb::Entity;
using kb::Transform;

namespace
{
class TransformTest : public test::WorldFixture
{
protected:
    TransformTest()
    {
        kb::Window::create(4, sf::VideoMode(1280, 720), "transform", 0, 1920);
        // The camera is shared by the whole program, and parallax depends on it. It is reset here
        // and again in the destructor, because one test moves it.
        Camera::position = {};
    }
    ~TransformTest() override
    {
        Camera::position = {};
        kb::Window::destroy();
    }

    // Parses the JSON text and hands it to a new transform, the way a prefab would. Set the
    // entity's m_depth first: parsing uses it to decide whether an anchor counts and which native
    // width applies. "test.kbl" is only the name that reports mention; no such file is read.
    Transform* placed(Entity& entity, const std::string& block = "{}")
    {
        Json::Value value;
        std::istringstream input(block);
        Json::CharReaderBuilder builder;
        std::string errors;
        EXPECT_TRUE(Json::parseFromStream(builder, input, &value, &errors)) << errors;
        Transform* transform = entity.attachComponent(new Transform());
        transform->parsePrefab(kb::PrefabBlock(value, "test.kbl", "transform"));
        return transform;
    }

    // Where the local point (0, 0) lands on the render side. Unlike getWorldPosition() this
    // includes parallax, anchor and screen scale.
    static sf::Vector2f origin(const Transform& transform)
    {
        return transform.getRenderTransform().transformPoint(0.f, 0.f);
    }
};

// The tolerance of 0.01 covers expected values written with three decimals, such as 66.667 for 200
// / 3.
void expectNear(sf::Vector2f actual, sf::Vector2f expected)
{
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
}
} // namespace

TEST_F(TransformTest, DefaultTransformIsTheIdentity)
{
    Entity entity;
    const Transform* transform = placed(entity);
    EXPECT_EQ(transform->getWorldPosition(), sf::Vector2f());
    EXPECT_EQ(transform->getWorldRotation(), 0.f);
    EXPECT_EQ(transform->getWorldScale(), sf::Vector2f(1.f, 1.f));
    const sf::Transform render = transform->getRenderTransform();
    const float* matrix = render.getMatrix();
    const float* identity = sf::Transform::Identity.getMatrix();
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(matrix[i], identity[i]);
}

TEST_F(TransformTest, ChildrenAddPositionAndRotationAndMultiplyScale)
{
    // The parent is declared first, so it is destroyed last and the child's pointer to it stays
    // valid.
    Entity parent, child;
    Transform* parentTransform =
        placed(parent, R"({"position": [100, 50], "rotation": 90, "scale": [2, 2]})");
    child.m_parent = &parent;
    Transform* childTransform = placed(child, R"({"position": [10, 0], "rotation": 15, "scale": [0.5, 3]})");

    // Only the sums count: 100 + 10 and 50 + 0. Turning the offset by the parent's 90 degrees
    // would give (100, 60), and scaling it by 2 would give (120, 50). Rotation adds up to 90 + 15
    // = 105, and scale multiplies to (2 * 0.5, 2 * 3).
    EXPECT_EQ(childTransform->getWorldPosition(), sf::Vector2f(110.f, 50.f)) << "the offset is not turned";
    EXPECT_FLOAT_EQ(childTransform->getWorldRotation(), 105.f);
    EXPECT_EQ(childTransform->getWorldScale(), sf::Vector2f(1.f, 6.f));

    // Each part is inherited by its own flag: without it the child's own value is the world value.
    // Rotation keeps its flag, so the change to the parent below shows through at once, with no
    // update in between.
    childTransform->m_inheritPosition = false;
    childTransform->m_inheritScale = false;
    EXPECT_EQ(childTransform->getWorldPosition(), sf::Vector2f(10.f, 0.f));
    EXPECT_EQ(childTransform->getWorldScale(), sf::Vector2f(0.5f, 3.f));
    parentTransform->m_rotation = 0.f;
    EXPECT_FLOAT_EQ(childTransform->getWorldRotation(), 15.f);
}

TEST_F(TransformTest, ParallaxDepthLagsBehindTheCameraUpToFifty)
{
    // The expected x is 100 - 510 * depth / 51 with depth cut to 50 at the top. Depths 51 and 500
    // both give 100 - 500 = -400, while -51 is not cut and gives 100 + 510 = 610. The depth may
    // come as a third number in position, as a plain number or as an array of one.
    Camera::position = {510.f, 0.f};
    const struct
    {
        const char* block;
        float x;
    } cases[] = {{R"({"position": [100, 0]})", 100.f},
                 {R"({"position": [100, 0, 51]})", -400.f},
                 {R"({"position": [100, 0], "depth": 500})", -400.f},
                 {R"({"position": [100, 0], "depth": [-51]})", 610.f}};
    for (const auto& c : cases)
    {
        Entity entity;
        EXPECT_NEAR(origin(*placed(entity, c.block)).x, c.x, 0.01f) << c.block;
    }
}

TEST_F(TransformTest, AnchoredInterfaceElementKeepsItsLayoutAtAnyWidth)
{
    Entity entity;
    // Depth 2000 puts the entity on the interface, and it has to be set before placed() for the
    // anchor to be accepted.
    entity.m_depth = 2000;
    const Transform* transform =
        placed(entity, R"({"position": [-100, 50], "anchor": ["right", "top"], "native": 1920})");
    // The anchor is a point of the real window, in pixels. Offsets and sizes are layout units and
    // shrink by 1280 / 1920: -100 becomes -66.667, 50 becomes 33.333, and a local length of 30
    // becomes 20.
    EXPECT_EQ(transform->getAnchorPoint(), sf::Vector2f(1280.f, 0.f));
    const sf::Transform render = transform->getRenderTransform();
    expectNear(render.transformPoint(0.f, 0.f), {1280.f - 66.667f, 33.333f});
    expectNear(render.transformPoint(30.f, 0.f), {1280.f - 66.667f + 20.f, 33.333f}); // size scaled by 2/3
}

TEST_F(TransformTest, AnchorOnThePlayFieldIsIgnoredButNativeIsKept)
{
    // The entity keeps its default depth, which is below the interface, so the anchor has no
    // effect here.
    Entity entity;
    const Transform* transform = placed(entity, R"({"anchor": ["left", "bottom"], "native": 800})");
    EXPECT_FALSE(transform->m_anchored);
    EXPECT_FLOAT_EQ(transform->m_nativeWidth, 800.f);
}

TEST_F(TransformTest, InterfaceElementWithoutAnchorUsesTheScreenWidthAsNative)
{
    Entity entity;
    // With the native width equal to the window width the scale is 1, and without an anchor the
    // position counts from the top left corner.
    entity.m_depth = 2100;
    const Transform* transform = placed(entity, R"({"position": [40, 30]})");
    EXPECT_FLOAT_EQ(transform->m_nativeWidth, 1280.f);
    expectNear(origin(*transform), {40.f, 30.f});
}

TEST_F(TransformTest, LaterKeysOverrideEarlierOnes)
{
    Entity entity;
    // The third number of position sets the depth to 3, and the depth key replaces it with 7.
    // JsonCpp stores members sorted by name, so their order in the text does not decide this.
    EXPECT_FLOAT_EQ(placed(entity, R"({"position": [1, 2, 3], "depth": 7})")->m_parallaxDepth, 7.f);
}

TEST_F(TransformTest, PivotIsTheLocalPointAtThePosition)
{
    Entity entity;
    // The pivot (5, 0) lands on the position and stays there under rotation. The point one unit to
    // its right is turned by 90 degrees, which points down on a screen whose y axis grows
    // downwards: (10, 11).
    const Transform* transform = placed(entity, R"({"position": [10, 10], "pivot": [5, 0], "rotation": 90})");
    expectNear(transform->getRenderTransform().transformPoint(5.f, 0.f), {10.f, 10.f});
    expectNear(transform->getRenderTransform().transformPoint(6.f, 0.f), {10.f, 11.f});
}

TEST_F(TransformTest, WrongValuesAreReportedAndSkipped)
{
    Entity entity;
    // One bad value does not stop the others from being read: each key in the list below gets its
    // own report and keeps its default. The native width is wrong too but is not in that list, and
    // the total stays at six.
    const Transform* transform = placed(entity, R"({"position": "here", "pivot": [1, 2, 3], "rotation": "90",
        "scale": {"x": 2}, "depth": [1, 2], "anchor": [1, 2], "native": "wide"})");
    EXPECT_EQ(transform->m_position, sf::Vector2f());
    EXPECT_EQ(transform->m_scale, sf::Vector2f(1.f, 1.f));
    EXPECT_EQ(transform->m_rotation, 0.f);
    EXPECT_EQ(transform->m_parallaxDepth, 0.f);
    for (const char* key : {"position", "pivot", "rotation", "scale", "depth", "anchor"})
        EXPECT_EQ(reports.count(std::string("'transform/") + key + "'"), 1u) << key;
    EXPECT_EQ(reports.count("In test.kbl"), 6u);
}

// Entities made by code may carry a tag and no Transform: a prefab can still name them as its parent.
TEST_F(TransformTest, AParentWithoutATransformLeavesTheChildOnItsOwn)
{
    Entity parent, child;
    // The parent pointer is set but there is no transform behind it, so the child's own values
    // have to come out as if it had no parent.
    child.m_parent = &parent;
    const Transform* transform = placed(child, R"({"position": [10, 20], "rotation": 30, "scale": [2, 3]})");
    EXPECT_EQ(transform->getWorldPosition(), sf::Vector2f(10.f, 20.f));
    EXPECT_FLOAT_EQ(transform->getWorldRotation(), 30.f);
    EXPECT_EQ(transform->getWorldScale(), sf::Vector2f(2.f, 3.f));
    expectNear(origin(*transform), {10.f, 20.f});
}

// The interface is laid out for a screen width: one narrower than 320 pixels or wider than the largest
// texture is no layout a screen can show, and a tiny one would blow up every size scaled by it.
TEST_F(TransformTest, NativeWidthOutsideWhatAScreenCanBeIsReportedAndTheScreenWidthUsed)
{
    // 319 and 16385 are the nearest whole numbers outside the range; the others are far off, zero
    // or negative. All fall back to the window width of 1280, which means a scale of 1.
    for (const char* native : {"1e-30", "0.5", "0", "-1920", "319", "16385", "1e30"})
    {
        Entity entity;
        entity.m_depth = 2000;
        const Transform* transform =
            placed(entity, std::string(R"({"anchor": ["left", "top"], "native": )") + native + "}");
        EXPECT_FLOAT_EQ(transform->m_nativeWidth, 1280.f) << native;
    }
    EXPECT_EQ(reports.count("'transform/native'"), 7u);
    // Both limits belong to the range. These entities are on the play field, where the anchor is
    // ignored without a report, so the total at the end is still the seven from above.
    for (const char* native : {"320", "16384"})
    {
        Entity entity;
        const Transform* transform =
            placed(entity, std::string(R"({"anchor": ["left", "top"], "native": )") + native + "}");
        EXPECT_FLOAT_EQ(transform->m_nativeWidth, std::stof(native));
    }
    EXPECT_EQ(reports.all().size(), 7u);
}
